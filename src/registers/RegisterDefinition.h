#pragma once
// One register window described as data: its table, texts, grid columns, orders, detail panel
// and options. RegisterWindow builds and drives the window from it.
#include <QString>

#include <array>
#include <variant>
#include <vector>

namespace registers {

struct GridColumn {
    QString field;
    QString header;
};

struct SortButton {
    QString caption;
    QString order;   // the tag the button sets; empty for the stored order
    QString tip;
};

// One box of the detail panel, bound to a field of the current record.
struct DetailBox {
    QString object;            // "Text1", "Text2", ...
    QString field;
    bool readOnly = false;
    bool nullShowsNeuvedeno = false;
};

// A label with the boxes it stands for, side by side. `beside` continues the row of the line
// before (a date with its unit); `lookupButton` names the unit-code lookup of the line.
struct DetailLine {
    QString label;
    std::vector<DetailBox> boxes;
    bool beside = false;
    QString lookupButton;
};

// Headings that each label a column of boxes (transfers, archivings).
struct DetailColumns {
    std::vector<QString> headings;
    std::vector<std::vector<DetailBox>> rows;
};

using DetailSection = std::variant<DetailLine, DetailColumns>;

struct DetailContainer {
    QString object;            // "Container2" ... "Container9"
    std::vector<DetailSection> sections;
};

struct RegisterOptions {
    bool legendButton = true;       // "Vysvětlivky"
    bool notesExplanation = false;  // the picture button beside the notes
    bool letterBarTip = false;      // the tip at the pointer over the letter bar
    bool unitListButton = false;    // "Číselník útvarů"
    bool autoFitColumns = true;     // a double click on a column divider fits the column
};

struct RegisterDefinition {
    QString module;                 // "rposstb"
    QString table;                  // the alias of the register table
    int registerCode = 0;           // the chooser's code
    QString captionTitle;           // the caption before " (N záznamů)"
    std::array<GridColumn, 2> columns;
    std::array<SortButton, 2> sortButtons;
    int openingButton = 1;          // 1 or 2: its order is set at opening and it starts disabled
    QString findTip;                // the tip of "Hledat"
    std::vector<DetailContainer> detail;
    RegisterOptions options;

    const SortButton& openingSort() const { return sortButtons[openingButton - 1]; }
};

// The eight register windows, by register code.
const std::vector<RegisterDefinition>& registerDefinitions();
const RegisterDefinition* registerDefinition(const QString& module);

} // namespace registers
