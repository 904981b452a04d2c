// What the list-style appointment and task editors share: the entry of a row table and the field-list
// row it becomes, the choice texts of a row, and the messages of the dialog that holds the list.
#pragma once

#include <span>

#include "core/val_snap.h"
#include "platform/types.h"

// One row of an editor's table: its label, its kind (a FieldKind), the field it edits, its picture in
// the field strip, and whether other rows follow its value.
template <typename Field>
struct ListEditorRow {
    UINT label;
    LONG kind;
    Field field;
    LONG picture;
    bool dependants;
};

// The Sensitivity row's choices, in the order of POOM's sensitivity values.
void SetSensitivityChoices(ValSnap& row);
// The row's choices as the texts of the string resources, in order.
void SetChoiceTexts(ValSnap& row, std::span<const UINT> ids);

// Makes `row` (its choices set before) the table entry's row over `value`, which it captures.
void SetListEditorRow(ValSnap& row, UINT label, LONG kind, void* value, LONG picture, bool dependants);
template <typename Field>
void SetListEditorRow(ValSnap& row, const ListEditorRow<Field>& def, void* value) {
    SetListEditorRow(row, def.label, def.kind, value, def.picture, def.dependants);
}

// Makes the rows the table of the dialog's field list, shows them and gives the list the focus.
void ShowListEditorRows(HWND dialog, ValSnapArray& rows, int listId);

// An editor's dialog: its field list, its menu bar, and what it does that the other does not.
struct ListEditorDialog {
    int listId;
    UINT menuBar;
    void (*init)(HWND dialog);
    // Done; nonzero when the item was saved.
    int (*save)(HWND dialog);
    // Save as Template; zero when the editor is to close.
    int (*saveAsTemplate)(HWND dialog);
    // The editor's own commands; FALSE for one it does not know.
    INT_PTR (*command)(HWND dialog, int id);
    // The Occurs row's variable and the start date its choices are worded for.
    const void* occurs;
    const void* startDate;
    // What else follows a stored row that has dependants.
    void (*rowChanged)(HWND dialog, int row);
};

// The dialog procedure of both editors, over the editor's own parts.
INT_PTR ListEditorDlgMessage(const ListEditorDialog& editor, HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
