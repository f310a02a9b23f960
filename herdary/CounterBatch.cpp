/*
 * Wraps a window in a fresh counter batch and applies the batch once the window has returned,
 * keeping the queued changes only on OK.
 */
#include "herdary/CounterBatch.h"

#include "storage/QXBCnt.h"

namespace herdary {

namespace {
constexpr int kModalOk = 1;
}  // namespace

int RunInCounterBatch(const std::function<int(qx::TQXBCnt& batch)>& window) {
  qx::TQXBCnt batch;
  const int result = window(batch);
  // Any result but 1 drops the queue, yet the batch is still applied.
  if (result != kModalOk) batch.ClearChanges();
  ApplyCounterBatch(&batch);
  return result;
}

void ApplyCounterBatch(qx::TQXBCnt* batch) {
  if (batch != nullptr) batch->ExecuteWithDialogs(qx::kCountersErrorText, qx::kMissingCardsText);
}

}  // namespace herdary
