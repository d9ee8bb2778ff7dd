#pragma once

class Production;

namespace store_lists
{

// Adds to the store's permanent lists of shoot days and camera rolls every row of the file that
// they lack (shoot days then sorted with sortByShootDay), so that a store made before the rows
// were written, or one whose lists a test filled itself, sees the file as it stands. Needs no
// test framework: the benchmarks use it too.
void addMissingEntries(Production& store);

} // namespace store_lists
