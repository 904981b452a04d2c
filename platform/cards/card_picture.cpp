// The contacts' pictures as the summary draws them, each shrunk once to the summary's square and kept:
// a camera picture takes a third of a second to decode, and the summary is painted at each scroll
// step and each time a card opens. A picture is known by its bytes, so a changed one is decoded anew,
// and a card only ever draws the picture of its own bytes, whichever card asked for it first.
//
// A picture not kept yet is decoded on the card pictures' thread, the newest asked first, while the
// card shows without it; the thread keeps the result and posts kMsgCardPictureDecoded to each card
// that asked, which draws it then. A card closed meanwhile gets no message, but the picture is kept
// for its next opening.
#include <algorithm>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string_view>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include "cards/card_window.h"
#include "platform/testing_pim.h"

namespace platform::cards {
namespace {

constexpr std::size_t kShrunkKept = 16;

struct PictureKey {
    std::size_t hash = 0;
    std::size_t bytes = 0;
    int side = 0;
    bool operator==(const PictureKey&) const = default;
};

struct ShrunkPicture {
    PictureKey key;
    pim::ComPtr<IImage> image;  // null: the bytes hold no picture that can be read
};

struct DecodeJob {
    PictureKey key;
    std::shared_ptr<const std::vector<BYTE>> bytes;
    std::vector<HWND> notify;  // the cards that asked
};

void DecodeLoop();

struct CardPictures {
    // Ends the thread before the pictures it keeps go; a decode in hand is finished and dropped.
    ~CardPictures() {
        {
            const std::lock_guard guard(lock);
            stopping = true;
            waiting.clear();
        }
        wake.notify_one();
        if (thread.joinable()) thread.join();
    }

    std::mutex lock;
    std::deque<ShrunkPicture> recent;  // the last drawn first
    std::condition_variable wake;
    std::deque<DecodeJob> waiting;     // the newest last
    std::optional<DecodeJob> inHand;   // being decoded, the lock released
    bool stopping = false;
    std::thread thread;
};

CardPictures& Pictures() {
    static CardPictures pictures;
    return pictures;
}

pim::ComPtr<IImage> ShrinkPicture(const std::vector<BYTE>& bytes, int side) {
    IImagingFactory* made = nullptr;
    if (FAILED(CreateImagingFactory(IID_IImagingFactory, reinterpret_cast<void**>(&made))) || !made) return {};
    const pim::ComPtr<IImagingFactory> factory(made);
    IImage* decoded = nullptr;
    if (FAILED(factory->CreateImageFromBuffer(bytes.data(), static_cast<UINT>(bytes.size()), BufferDisposalFlagNone,
                                              &decoded)) || !decoded)
        return {};
    const pim::ComPtr<IImage> whole(decoded);
    IImage* thumbnail = nullptr;
    if (FAILED(whole->GetThumbnail(static_cast<UINT>(side), static_cast<UINT>(side), &thumbnail))) return {};
    return pim::ComPtr<IImage>(thumbnail);
}

void Keep(CardPictures& p, ShrunkPicture picture) {
    p.recent.push_front(std::move(picture));
    if (p.recent.size() > kShrunkKept) p.recent.pop_back();
}

void DecodeLoop() {
    CardPictures& p = Pictures();
    std::unique_lock guard(p.lock);
    for (;;) {
        p.wake.wait(guard, [&] { return p.stopping || !p.waiting.empty(); });
        if (p.stopping) return;
        p.inHand = std::move(p.waiting.back());
        p.waiting.pop_back();
        const std::shared_ptr<const std::vector<BYTE>> bytes = p.inHand->bytes;
        const int side = p.inHand->key.side;
        guard.unlock();
        pim::ComPtr<IImage> image = ShrinkPicture(*bytes, side);
        guard.lock();
        if (p.stopping) return;
        Keep(p, ShrunkPicture{p.inHand->key, std::move(image)});
        // Posted before the job is done, so that a card whose picture is no longer being decoded has
        // its message waiting.
        for (const HWND card : p.inHand->notify) PostMessageW(card, kMsgCardPictureDecoded, 0, 0);
        p.inHand.reset();
    }
}

// Asks the thread for the picture, once however many cards ask; false when it could not start.
bool Ask(CardPictures& p, const PictureKey& key, const std::vector<BYTE>& bytes, HWND notify) {
    const auto same = [&](const DecodeJob& job) { return job.key == key; };
    DecodeJob* job = p.inHand && same(*p.inHand) ? &*p.inHand : nullptr;
    if (!job) {
        const auto it = std::find_if(p.waiting.begin(), p.waiting.end(), same);
        if (it != p.waiting.end()) job = &*it;
    }
    if (!job) {
        if (!p.thread.joinable()) {
            try {
                p.thread = std::thread(DecodeLoop);
            } catch (const std::system_error&) {
                return false;
            }
        }
        p.waiting.push_back(DecodeJob{key, std::make_shared<const std::vector<BYTE>>(bytes), {}});
        job = &p.waiting.back();
    }
    if (notify && std::find(job->notify.begin(), job->notify.end(), notify) == job->notify.end())
        job->notify.push_back(notify);
    return true;
}

}  // namespace

pim::ComPtr<IImage> ShrunkPictureOf(const std::vector<BYTE>& bytes, int side, HWND notify) {
    const PictureKey key{
        std::hash<std::string_view>{}(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size())),
        bytes.size(), side};
    CardPictures& p = Pictures();
    {
        const std::lock_guard guard(p.lock);
        const auto it =
            std::find_if(p.recent.begin(), p.recent.end(), [&](const ShrunkPicture& kept) { return kept.key == key; });
        if (it != p.recent.end()) {
            ShrunkPicture found = *it;
            p.recent.erase(it);
            p.recent.push_front(found);
            return found.image;
        }
        if (Ask(p, key, bytes, notify)) {
            p.wake.notify_one();
            return {};
        }
    }
    // No thread to be had: decoded here, late rather than never.
    pim::ComPtr<IImage> image = ShrinkPicture(bytes, side);
    const std::lock_guard guard(p.lock);
    Keep(p, ShrunkPicture{key, image});
    return image;
}

}  // namespace platform::cards

namespace platform::testing {

bool ItemCardPicturesDecoding() {
    cards::CardPictures& p = cards::Pictures();
    const std::lock_guard guard(p.lock);
    return p.inHand || !p.waiting.empty();
}

}  // namespace platform::testing
