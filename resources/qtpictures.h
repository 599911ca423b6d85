#pragma once

#include "resources/pictures.h"

#include <QIcon>
#include <QPixmap>

// The shared pictures as Qt draws them: pixmaps and icons made from the
// pixels pictures::picture() draws at the size the screen asks for.
namespace pictures {

// The picture as a pixmap, pixel for pixel. No image reader is asked, which
// would first load every image plugin installed on the system.
QPixmap pixmapOf(const Picture &picture);

// The picture drawn for a screen of this pixel ratio and marked with it, so
// that it shows at its size at 100 % in the screen's own pixels.
QPixmap pixmapFor(Name name, qreal ratio);

// An icon drawn anew for every size and pixel ratio it is asked for, from
// `normal` in every mode but the disabled one, which shows `disabled`.
QIcon iconOf(Name normal, Name disabled);

} // namespace pictures
