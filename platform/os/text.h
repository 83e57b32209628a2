#pragma once

#include <QString>

// The string of every screen, store and resource: UTF-16, lengths in UTF-16 units.
using Text = QString;
