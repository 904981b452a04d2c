// Answers the program's text prompt from a test: the prompt that opens next gets the text typed and
// ends with the soft key `result` sends. The program's resources must be registered.
#pragma once

#include <string>

#include "platform/dialogs.h"
#include "platform/testing_dialogs.h"
#include "platform/testing_user.h"
#include "platform/user.h"
#include "resources/resource.h"
#include "ui/text_prompt.h"

namespace testsupport {

inline void AnswerPrompt(INT_PTR result, const std::u16string& text) {
    platform::testing::ActInsideDialog([result, text](HWND dialog) {
        SetDlgItemTextW(dialog, IDC_PROMPT_EDIT, text.c_str());
        SendMessageW(dialog, WM_COMMAND, static_cast<WPARAM>(result), 0);
    });
}

// What the prompt showed after a refused answer: open still, the text in its edit, the edit focused.
struct RefusedPrompt {
    bool open = false;
    std::u16string kept;
    bool editFocused = false;
};

// The next prompt gets `refused` typed and Done, the refusal's message box answered OK; what the
// prompt then shows goes to `seen`, and the prompt ends with `then` typed and the soft key `result`.
inline void AnswerPromptRefused(const std::u16string& refused, RefusedPrompt& seen, INT_PTR result,
                                const std::u16string& then = {}) {
    platform::testing::ActInsideDialog([refused, &seen, result, then](HWND dialog) {
        SetDlgItemTextW(dialog, IDC_PROMPT_EDIT, refused.c_str());
        platform::testing::AnswerMessageBox(IDOK);
        SendMessageW(dialog, WM_COMMAND, static_cast<WPARAM>(kPromptAccepted), 0);
        seen.open = platform::testing::DialogIsOpen(dialog);
        if (!seen.open) return;
        const HWND edit = GetDlgItem(dialog, IDC_PROMPT_EDIT);
        std::u16string text(static_cast<std::size_t>(GetWindowTextLengthW(edit) + 1), u'\0');
        text.resize(static_cast<std::size_t>(GetWindowTextW(edit, text.data(), static_cast<int>(text.size()))));
        seen.kept = text;
        seen.editFocused = GetFocus() == edit;
        SetDlgItemTextW(dialog, IDC_PROMPT_EDIT, then.c_str());
        SendMessageW(dialog, WM_COMMAND, static_cast<WPARAM>(result), 0);
    });
}

}  // namespace testsupport
