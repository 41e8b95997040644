#pragma once
// The pictures on the player strip's buttons, drawn at any size in the given colour; the
// disabled look comes from QIcon's own greying.

#include <QColor>
#include <QIcon>

namespace forms::media {

enum class StripButton { Prev, Next, Play, Pause, Back, Step, Stop, Record, Eject };

inline constexpr StripButton allStripButtons[] = {
    StripButton::Prev, StripButton::Next, StripButton::Play,   StripButton::Pause, StripButton::Back,
    StripButton::Step, StripButton::Stop, StripButton::Record, StripButton::Eject};

QIcon stripGlyph(StripButton button, const QColor& ink, int size);

} // namespace forms::media
