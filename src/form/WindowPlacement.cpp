// The side windows' places: candidate frames around the form, the first that is inside the screen
// and clear of everything, else the one that covers the least of the form.
#include "form/WindowPlacement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <algorithm>
#include <limits>

namespace corvex::form {

namespace {

constexpr int kGap = 8;

long long Area(const QRect& r) { return r.isEmpty() ? 0 : static_cast<long long>(r.width()) * r.height(); }

// The frame moved inside the screen as far as it can be (a frame larger than the screen keeps its
// top left corner on it).
QRect Inside(QRect r, const QRect& screen) {
    if (r.right() > screen.right()) r.moveRight(screen.right());
    if (r.bottom() > screen.bottom()) r.moveBottom(screen.bottom());
    if (r.left() < screen.left()) r.moveLeft(screen.left());
    if (r.top() < screen.top()) r.moveTop(screen.top());
    return r;
}

}  // namespace

QRect PlaceBeside(const QRect& form, QSize size, const QRect& screen, const std::vector<QRect>& taken,
                  QSize frame) {
    const QSize outer = size + frame;
    // The heights a frame beside the form may start at: the form's top, then under each window.
    std::vector<int> tops{form.top()};
    for (const QRect& r : taken) tops.push_back(r.bottom() + 1 + kGap);
    std::sort(tops.begin(), tops.end());
    std::vector<int> lefts{form.left()};
    for (const QRect& r : taken) lefts.push_back(r.right() + 1 + kGap);
    std::sort(lefts.begin(), lefts.end());

    std::vector<QRect> candidates;
    for (int top : tops) {
        if (top < form.top()) continue;
        candidates.emplace_back(QPoint(form.right() + 1 + kGap, top), outer);
        candidates.emplace_back(QPoint(form.left() - kGap - outer.width(), top), outer);
    }
    for (int left : lefts) {
        if (left < form.left()) continue;
        candidates.emplace_back(QPoint(left, form.bottom() + 1 + kGap), outer);
        candidates.emplace_back(QPoint(left, form.top() - kGap - outer.height()), outer);
    }
    auto clear = [&](const QRect& r) {
        if (!screen.contains(r) || r.intersects(form)) return false;
        return std::none_of(taken.begin(), taken.end(), [&](const QRect& t) { return r.intersects(t); });
    };
    for (const QRect& r : candidates)
        if (clear(r)) return r;
    // No clear room: each candidate pushed onto the screen, the one that hides the least of the
    // form, then of the other windows.
    QRect best;
    long long bestForm = std::numeric_limits<long long>::max(), bestTaken = bestForm;
    for (const QRect& c : candidates) {
        const QRect r = Inside(c, screen);
        const long long onForm = Area(r.intersected(form));
        long long onTaken = 0;
        for (const QRect& t : taken) onTaken += Area(r.intersected(t));
        if (onForm < bestForm || (onForm == bestForm && onTaken < bestTaken)) {
            best = r, bestForm = onForm, bestTaken = onTaken;
        }
    }
    return best;
}

void MoveBeside(QWidget* window, const QWidget* form, const std::vector<const QWidget*>& others) {
    QScreen* screen = form->screen() ? form->screen() : QGuiApplication::primaryScreen();
    if (!screen) return;
    std::vector<QRect> taken;
    for (const QWidget* other : others)
        if (other && other != window && other->isVisible()) taken.push_back(other->frameGeometry());
    // Before it is first shown a window has no frame yet: the form's own border stands for it.
    const QSize frame = window->isVisible() ? window->frameGeometry().size() - window->size()
                                            : form->frameGeometry().size() - form->size();
    const QRect available = screen->availableGeometry();
    // A window larger than the screen is made to fit it, down to its least size.
    const QSize fits = window->size().boundedTo(available.size() - frame).expandedTo(window->minimumSizeHint());
    if (fits != window->size()) window->resize(fits);
    const QRect place = PlaceBeside(form->frameGeometry(), window->size(), available, taken, frame);
    window->move(place.topLeft());
}

}  // namespace corvex::form
