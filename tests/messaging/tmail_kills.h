#pragma once

#include <QProcessEnvironment>

#include <functional>

// Starts tmail `rounds` times and kills each at a random moment, from half its start-up to
// `intoWorkUs` microseconds past it, however slow the build starts. `beforeRound` runs first in
// every round. Returns how many were still running when killed.
int KillTmailAtRandom(const QProcessEnvironment& env, int rounds, int intoWorkUs, unsigned seed,
                      const std::function<void(int round)>& beforeRound = {});
