// Walks a list the way the platform's fast enumeration does: in batches of up to 16 entries
// copied out of the list, checking before each entry that the list has not changed since the
// walk began. The list's owner counts its changes in a mutation counter; a change seen during
// the walk raises NSException "NSGenericException". The list and the counter must outlive the
// walk. Main thread only.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/foundation/NSException.h"

template <class T>
class NSFastEnumeration {
 public:
  static constexpr std::size_t kBatchSize = 16;

  // `name` describes the collection in the exception's reason.
  NSFastEnumeration(const std::vector<T>& list, const uint64_t& mutations, std::string name)
      : list_(list), mutations_(mutations), name_(std::move(name)) {}

  // Calls `body` with each entry in order until it answers false.
  template <class Body>
  void forEach(Body&& body) const {
    const uint64_t mutationsAtStart = mutations_;
    std::array<T, kBatchSize> batch;
    std::size_t next = 0;
    for (;;) {
      std::size_t count = fillBatch(batch, next);
      if (count == 0) return;
      next += count;
      for (std::size_t i = 0; i < count; ++i) {
        if (mutations_ != mutationsAtStart) throwMutated();
        if (!body(batch[i])) return;
      }
    }
  }

 private:
  std::size_t fillBatch(std::array<T, kBatchSize>& batch, std::size_t from) const {
    if (from >= list_.size()) return 0;
    std::size_t count = std::min(kBatchSize, list_.size() - from);
    std::copy_n(list_.begin() + static_cast<std::ptrdiff_t>(from), count, batch.begin());
    return count;
  }

  [[noreturn]] void throwMutated() const {
    throw NSException("NSGenericException",
                      "*** Collection <" + name_ + "> was mutated while being enumerated.");
  }

  const std::vector<T>& list_;
  const uint64_t& mutations_;
  std::string name_;
};
