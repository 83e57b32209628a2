#pragma once

#include <QByteArray>

#include <chrono>

// The D-Bus library waits without a limit for a bus that takes the connection but never
// answers (a stopped bus daemon): whether the bus at this address ("unix:path=..." or
// "unix:abstract=...") greets within the limit. An address of another kind is left to the
// library (true).
bool BusAnswers(const QByteArray& address, std::chrono::milliseconds limit);
