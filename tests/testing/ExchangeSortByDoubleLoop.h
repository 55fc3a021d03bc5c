// The alphabet's exchange sort as the plain double loop: n(n-1)/2 comparisons. It is the
// definition of the end state, SwapChar above all, which depends on the order of every
// exchange: the oracle that tests and benchmarks check the fast form against, since on a label
// of a megabyte it would take hours.
#pragma once

#include "sorting/ExchangeSort.h"

// Sorts only texts of two bytes or more, and leaves shorter ones, and the state, alone.
void ExchangeSortByDoubleLoop(ExchangeSortState& state);
