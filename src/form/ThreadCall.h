// A call from a worker thread on the thread of a Qt object (the form's): posted there, waited for,
// and never waited for past a cancel. The report's plots are Qt Charts in a graphics scene, which
// belong to the thread of the application's objects; the design run's worker draws them this way.
#pragma once

#include <QMetaObject>
#include <QObject>
#include <QTimer>
#include <atomic>
#include <chrono>
#include <exception>
#include <functional>
#include <future>
#include <memory>
#include <string>

#include "base/Result.h"
#include "run/Run.h"

namespace corvex::form {

// Runs `work` on the thread of `context`, `delayMs` after its event loop takes up the call, and
// returns its answer; a fault in `work` is its failure. The waiting worker looks at `cancel` every
// tenth of a second and gives up with the run's kCancelledText once it is set: the context's thread may be
// waiting for the worker (a run being destroyed). A call still posted when the context is
// destroyed is dropped; one that starts after the cancel does not run `work`. `cancel` must live
// as long as `context`.
template <class T>
Result<T> CallOnThreadOf(QObject* context, std::function<Result<T>()> work, const std::atomic<bool>& cancel,
                         int delayMs = 0) {
    auto promise = std::make_shared<std::promise<Result<T>>>();
    std::future<Result<T>> answer = promise->get_future();
    const std::atomic<bool>* cancelled = &cancel;
    QMetaObject::invokeMethod(
        context,
        [context, promise, work, cancelled, delayMs] {
            QTimer::singleShot(delayMs, context, [promise, work, cancelled] {
                if (cancelled->load()) {
                    promise->set_value(Fail(kCancelledText));
                    return;
                }
                try {
                    promise->set_value(work());
                } catch (const std::exception& e) {
                    promise->set_value(Fail(std::string("意外的故障：") + e.what()));
                } catch (...) {
                    promise->set_value(Fail("意外的故障"));
                }
            });
        },
        Qt::QueuedConnection);
    while (answer.wait_for(std::chrono::milliseconds(100)) != std::future_status::ready) {
        if (cancel.load()) return Fail(kCancelledText);
    }
    return answer.get();
}

}  // namespace corvex::form
