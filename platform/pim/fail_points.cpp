// Failures on demand for tests, the count of live objects of the object model and of items read
// one at a time.
#include "pim/fail_points.h"

#include <atomic>
#include <map>
#include <mutex>
#include <string>
#include <string_view>

#include "pim/com_object.h"
#include "platform/testing_pim.h"

namespace platform::pim {
namespace {

struct Planned {
    HRESULT result = E_FAIL;
    int skip = 0;   // calls that still succeed first
    int times = 0;  // calls that then fail
    bool raise = false;  // the failure is an access fault rather than a result
};

// What a damaged store raises on the device: a structured exception, not a result.
struct AccessFault {};

struct FailPoints {
    std::mutex lock;
    std::map<std::string, Planned, std::less<>> planned;
    // Whether anything is planned: every member call asks, and nearly always nothing is.
    std::atomic<bool> any{false};
};

FailPoints& Points() {
    static FailPoints points;
    return points;
}

// Each on a cache line of its own: a thread reading ahead counts its loads and values while the
// user's thread makes and frees objects, and a shared line would bounce between them.
constexpr std::size_t kCacheLine = 64;
alignas(kCacheLine) std::atomic<long> liveObjects{0};
alignas(kCacheLine) std::atomic<long> itemLoads{0};
alignas(kCacheLine) std::atomic<std::uint64_t> valueBytes{0};

}  // namespace

HRESULT InjectedFailure(const char* member) {
    FailPoints& points = Points();
    if (!points.any.load(std::memory_order_acquire)) return S_OK;
    const std::lock_guard guard(points.lock);
    const auto it = points.planned.find(std::string_view(member));
    if (it == points.planned.end()) return S_OK;
    Planned& p = it->second;
    if (p.skip > 0) {
        --p.skip;
        return S_OK;
    }
    const HRESULT result = p.result;
    const bool raise = p.raise;
    if (--p.times <= 0) points.planned.erase(it);
    points.any = !points.planned.empty();
    if (raise) throw AccessFault{};
    return result;
}

void CountObject(int delta) { liveObjects += delta; }

void CountItemLoad() { ++itemLoads; }

void CountValueBytes(std::size_t bytes) { valueBytes += bytes; }

}  // namespace platform::pim

namespace platform::testing {

void FailPimCall(const char* member, HRESULT result, int times, int after) {
    auto& points = pim::Points();
    const std::lock_guard guard(points.lock);
    points.planned[member] = {result, after, times};
    points.any = true;
}

void FaultPimCall(const char* member, int after) {
    auto& points = pim::Points();
    const std::lock_guard guard(points.lock);
    points.planned[member] = {E_FAIL, after, 1, true};
    points.any = true;
}

void ClearPimFailures() {
    auto& points = pim::Points();
    const std::lock_guard guard(points.lock);
    points.planned.clear();
    points.any = false;
}

long LivePimObjects() { return pim::liveObjects.load(); }

long PimItemLoads() { return pim::itemLoads.load(); }

std::uint64_t PimValueBytesRead() { return pim::valueBytes.load(); }

}  // namespace platform::testing
