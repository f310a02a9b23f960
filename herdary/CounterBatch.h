#pragma once
// A use-counter batch around a window: the changes of other cards' counters that the window
// queues are applied when it closes with OK, and dropped when it is cancelled.

#include <functional>

namespace qx {
class TQXBCnt;
}

namespace herdary {

// Runs `window` (which answers a modal result and may queue changes into the batch it is
// given); unless the result is OK (1) the queued changes are dropped; then the batch is applied
// with the card jobs' messages. Answers the window's result.
int RunInCounterBatch(const std::function<int(qx::TQXBCnt& batch)>& window);

// Applies a batch with the card jobs' messages; nothing for none.
void ApplyCounterBatch(qx::TQXBCnt* batch);

}  // namespace herdary
