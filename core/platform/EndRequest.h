#pragma once
// Whether the program has been asked to end from outside (SIGTERM, SIGHUP,
// SIGINT). The request is noted the moment the signal comes, in its handler,
// so that every wait and long job of the program sees it at its next look, as
// it looks at its own Cancel: a download stops without storing anything, a
// print job stops without putting its file in place, and the windows unwind
// to the program's end. Once a request is noted no box waits for an answer:
// msgBox and inputBox write to standard error and take the safe answer.
//
// One flag for the whole process, read from any thread; noting is safe in a
// signal handler (a lock-free atomic, no allocation, no lock).

namespace endRequest {

// Notes one request; returns how many have been noted, this one included.
int note() noexcept;
// True once a request has been noted.
bool pending() noexcept;
// Forgets every request noted: for tests that play one inside their own process.
void forget() noexcept;

}  // namespace endRequest
