#pragma once

#include <string>

#include "core/model/SetCollection.h"

// The caption lines --caption auto (and the Export Figure dialog's caption) put under the
// figures of the diagrams and of the strip: what the figure tests, in which background
// and with which correction, so that a reader of the page need not guess.

// A Fan or Venn diagram of sets a, b and c (c = -1 for two): the sets, how many elements
// they share and how many independence expects, and the one-sided hypergeometric p of so
// large an overlap, uncorrected; universe 0 is the distinct elements loaded.
std::string DiagramCaption(const CSetCollection& collection, int a, int b, int c, long universe);

// A strip of the best `shown` of `ranked` pairs or triples by the criterion: which, by what,
// the test the criterion rests on (none for plain counts), the background and the
// correction (Benjamini-Hochberg over the ranked records for the q-value, none otherwise).
std::string StripCaption(bool triples, int criterion, int shown, int ranked, long universe);
