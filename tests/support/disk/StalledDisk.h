#pragma once

#include <chrono>
#include <string>

// A test double for the disk under a folder, for a whole test program: the
// C library's pwrite and mkdir are replaced (in StalledDisk.cpp, linked into
// a program that uses this). Until armed, both pass straight to the system.
//
// - A stalled disk: every pwrite to a file under the folder waits until the
//   stall ends (its length passes, or release()).
// - A folder removed between the look and the open: the next folders made
//   under the folder are removed right after they were made.
namespace StalledDisk
{
void stallWritesUnder (const std::string& folder, std::chrono::milliseconds length);
void release();
// Writes waiting in the stall now, and all that waited since the program began.
int waitingWrites();
long stalledWrites();
// Waits (at most `timeout`) until at least `count` writes wait in the stall.
bool awaitWaitingWrites (int count, std::chrono::milliseconds timeout);

void removeFoldersMadeUnder (const std::string& folder, int times);
// Folders removed so far by removeFoldersMadeUnder.
long removedFolders();
} // namespace StalledDisk
