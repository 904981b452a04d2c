// Calls that tests can make fail (platform/testing_pim.h): each chosen member asks here first; and
// the count of items read one at a time.
#pragma once

#include <cstddef>

#include "platform/types.h"

namespace platform::pim {

// S_OK, or the failure a test asked this member to give on this call.
HRESULT InjectedFailure(const char* member);
// One item read from the store by its OID (platform::testing::PimItemLoads).
void CountItemLoad();
// Bytes of a text or byte value handed out by SQLite (platform::testing::PimValueBytesRead).
void CountValueBytes(std::size_t bytes);

}  // namespace platform::pim
