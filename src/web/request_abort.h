// The end of every request of the process at once, for a program that is ending (the CLI's watch
// on SIGINT or SIGTERM). The window never calls it: its stop takes effect after the page in
// progress.
#pragma once

#include <curl/curl.h>

// AbortRequests: from now on every transfer ends at once: the one in flight within about a
// second (libcurl's progress callback asks at least that often, also while nothing arrives),
// every later one before it connects. Such a transfer ends with CURLE_ABORTED_BY_CALLBACK and
// keeps what it read. Nothing undoes it. Safe from any thread (not from a signal handler).
void AbortRequests();

// RequestsAborted: whether AbortRequests has been called.
bool RequestsAborted();

// EndOnAbort: makes handle's transfers end at AbortRequests (its progress callback).
void EndOnAbort(CURL* handle);
