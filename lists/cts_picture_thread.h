// The thread that decodes contact pictures for the rows and cells drawn, so that no key waits for a
// camera picture's decode: the window's thread asks, the thread reads the picture from the store,
// decodes it small and hands it back by a message to the main window.
#pragma once

#include <cstdint>
#include <vector>

#include "core/poom_session.h"
#include "platform/imaging.h"
#include "platform/poom.h"
#include "platform/types.h"

// A picture asked for: the contact, the square's side, and the asker's number for this asking.
struct CtsPictureJob {
    LONG oid = -1;
    int size = 0;
    std::uint64_t ticket = 0;
};

// What came of a job: decoded (small null when the contact has no picture that reads), or left
// undone because newer jobs pushed it out.
struct CtsPictureDone {
    CtsPictureJob job;
    bool decoded = false;
    PoomPtr<IImage> small;
};

// Queues the job for the thread (started on the first) with the session to read through; `notify`
// gets kMsgCtsPictureDecoded when results wait. False when no thread could be started.
bool QueueCtsPictureJob(const CtsPictureJob& job, IPOutlookApp2* app, HWND notify);
// The results waiting, handed over to the window's thread.
std::vector<CtsPictureDone> TakeCtsPicturesDone();
// Ends the thread, waiting for the decode in hand; jobs and results not handed over are dropped.
void StopCtsPictureThread();
