// The CLI's watch: a harvest every period, printing only what is new in this watch, optionally
// told to the desktop, until its rounds are done or SIGINT or SIGTERM ends it.
#pragma once

#include "cli_options.h"

// BlockWatchSignals: SIGINT and SIGTERM blocked for the calling thread and every thread it starts
// afterwards, to be read from a signal descriptor; returns that descriptor, or -1. Call it before
// any thread starts.
int BlockWatchSignals();

// RunWatch: the rounds of o (o.every set) with the signal descriptor signals. Each round is one
// whole harvest (StartHarvest ... HarvestedList); its rows that SeenItems finds new or cheaper go
// to stdout in o.format, flushed at the round's end, the log to stderr. Returns the exit status:
// 0 after a signal, and after o.rounds rounds without a failed page; 3 after o.rounds rounds of
// which any had a failed page.
int RunWatch(const Options& o, int signals);
