// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QStringList>

namespace toolkit {
class Desktop;
}

// The media players Play Video tries, in this order: "mplayer2.exe" first, then players of this
// platform that open a window when started without arguments.
QStringList MediaPlayerNames();

// Starts one more media player, detached, without arguments and without waiting for it. When no
// player can be started, says so in a message box naming every player tried.
void PlayVideo(toolkit::Desktop& desktop);
