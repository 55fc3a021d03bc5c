// Memory kept for the error box that tells of a failed allocation, and few malloc arenas, so that
// running out of memory once leaves the program able to say so and to go on.
#pragma once

// Caps the C library's malloc arenas at two: the main one and one that every other thread
// shares. Each arena keeps its address space reserved after its thread has ended, and with one
// for each worker of a large sort that left too little under an address-space limit for the
// next thread's stack. Call first thing, before any thread starts.
void LimitMallocArenas();

// Takes the reserve: address space set aside, given back just before an error box is shown
// (ReleaseMemoryReserve) and taken again once it has closed. Taking it again when the system
// has nothing to give leaves it given back.
void TakeMemoryReserve();
void ReleaseMemoryReserve();
