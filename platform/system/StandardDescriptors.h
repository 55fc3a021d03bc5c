// The three standard descriptors, made sure of before anything opens a file.
#pragma once

// Opens /dev/null on each of descriptors 0, 1 and 2 that is closed. A program started with
// them closed (from cron, some su set-ups) would otherwise hand them to the next file it opens,
// such as the display's socket, and a message for standard error would land there.
void OpenClosedStandardDescriptors();
