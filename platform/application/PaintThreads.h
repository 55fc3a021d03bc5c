// Qt's painting shares a large fill or image conversion out among the threads of a pool and
// waits for every share. A share handed to a thread that the system refused to start never
// runs, and the window would wait for it for ever (a process or container thread limit).
#pragma once

// Starts the threads of the pool that Qt's painting uses now, keeps them for the program's life
// and caps the pool at them, so that painting never waits for a thread still to be started.
// Call once the Qt application exists.
void ReservePaintThreads();
