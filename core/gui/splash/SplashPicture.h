#pragma once
// The splash picture, drawn by the program at run time.

#include <QPixmap>
#include <QSize>

QPixmap splashPicture(QSize size);
