// Where the form's side windows (the preview, the progress, the results) open: beside the form,
// inside the screen, clear of the form's fields and of one another wherever the screen has room.
#pragma once

#include <QRect>
#include <QSize>
#include <vector>

class QWidget;

namespace corvex::form {

// The frame (title bar and border included) of a window of `size` that opens beside `form`
// (frames): on its right, else on its left, else below or above it, first level with the form's
// top and then under each window already in the way, so that it covers neither the form nor any
// of `taken`; where the screen has no such room, the place inside the screen that covers the
// least of the form. `frame` is what the title bar and border add to a window's size.
QRect PlaceBeside(const QRect& form, QSize size, const QRect& screen, const std::vector<QRect>& taken,
                  QSize frame = QSize(0, 0));

// Moves `window` (not yet shown or shown) beside `form` as PlaceBeside says, clear of the other
// visible windows in `others` (null ones left out), on the screen that holds the form.
void MoveBeside(QWidget* window, const QWidget* form, const std::vector<const QWidget*>& others);

}  // namespace corvex::form
