// Readying heap memory ahead of a known fill.
#pragma once

#include <cstddef>

namespace platform {

// Makes about `bytes` more of the process's heap ready to write in one call, instead of a page
// fault for each page when it is first written: for a short process about to read that much.
// Nothing happens where the system cannot do it.
void MakeHeapReady(std::size_t bytes);

}  // namespace platform
