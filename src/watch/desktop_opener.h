// The desktop's opener for the watch: an item's address handed to `xdg-open`, for addresses the
// gate (results/openable_address.h) lets through only.
#pragma once

#include <string_view>

// OpenWithDesktop: starts `xdg-open URL` (found on PATH, started directly, no shell) with the
// address (GBK) in the form OpenableAddress gives, and returns at once; true when it was started.
// An address the gate refuses starts nothing and gives false, as does a failed start. The child
// is not waited for here: ReapOpeners collects those that have ended.
// OpenWithDesktop("http://item.market.example/7") starts `xdg-open http://item.market.example/7`;
// OpenWithDesktop("file:///etc/passwd") starts nothing.
bool OpenWithDesktop(std::string_view address);

// ReapOpeners: collects every opener started by OpenWithDesktop that has ended, without waiting
// for the others; returns how many are still running. Call it now and then (each round).
int ReapOpeners();
