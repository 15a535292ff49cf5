/*
 * Builds a panel with a grid for each container definition and records every box in m_bindings,
 * the single list refresh() walks to show the current record. A grid has four columns: label and
 * boxes of a line in 0 and 1, those of a line beside it in 2 and 3. The widgets belong to their Qt
 * parents, so the pointers kept here are good only as long as the parent widget lives.
 */
#include "registers/DetailPanel.h"

#include "engine/WorkArea.h"
#include "registers/PlainPanel.h"
#include "registers/RegisterPictures.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>

#include <algorithm>

namespace registers {

namespace {
const QString kNeuvedeno = "neuvedeno";

QLabel* makeLabel(const QString& text, QWidget* container, int& labelNumber)
{
    auto* label = new QLabel(text, container);
    label->setObjectName(QStringLiteral("Label%1").arg(++labelNumber));
    return label;
}
} // namespace

DetailPanel::DetailPanel(const std::vector<DetailContainer>& containers, QWidget* parent)
{
    for (const DetailContainer& definition : containers)
        m_containers.push_back(buildContainer(definition, parent));
    // Has to follow the loop, since the widest label of all the containers sets the common width.
    alignLabels();
}

QFrame* DetailPanel::container(const QString& object) const
{
    for (QFrame* frame : m_containers)
        if (frame->objectName() == object)
            return frame;
    return nullptr;
}

QGridLayout* DetailPanel::layoutOf(const QString& object) const
{
    // Both vectors share an index: buildContainer() pushes the grid and the constructor then
    // pushes the frame it returns.
    for (std::size_t i = 0; i < m_containers.size(); ++i)
        if (m_containers[i]->objectName() == object)
            return m_layouts[i];
    return nullptr;
}

QFrame* DetailPanel::buildContainer(const DetailContainer& definition, QWidget* parent)
{
    auto* frame = new PlainPanel(parent);
    frame->setObjectName(definition.object);
    auto* grid = new QGridLayout(frame);
    grid->setContentsMargins(6, 4, 6, 4);
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(3);
    const bool twoPairs = std::any_of(definition.sections.begin(), definition.sections.end(), [](const DetailSection& section) {
        const auto* line = std::get_if<DetailLine>(&section);
        return line && line->beside;
    });
    grid->setColumnStretch(1, 3);
    // Without a second pair column 3 gets no stretch, and column 1 alone takes the spare width.
    if (twoPairs)
        grid->setColumnStretch(3, 2);

    // The last row in use, -1 before the first. addLine() and addColumns() advance it by
    // reference, as they do the label counter, which starts again in each container and gives
    // Label1, Label2 and so on.
    int row = -1;
    int labelNumber = 0;
    const auto& sections = definition.sections;
    for (std::size_t i = 0; i < sections.size(); ++i) {
        if (const auto* line = std::get_if<DetailLine>(&sections[i])) {
            // A line with no pair beside it takes the whole width (the notes).
            const auto* next = i + 1 < sections.size() ? std::get_if<DetailLine>(&sections[i + 1]) : nullptr;
            // A line is paired if it stands beside the one before it or the next one stands beside
            // it. Take A, B beside A, then C: A and B share row 0 and are paired, while C has row
            // 1 to itself.
            addLine(*line, frame, grid, row, labelNumber, line->beside || (next && next->beside));
        } else {
            addColumns(std::get<DetailColumns>(sections[i]), frame, grid, row, labelNumber);
        }
    }
    // Spare height goes under the lines, not between them.
    grid->setRowStretch(row + 1, 1);
    m_layouts.push_back(grid);
    return frame;
}

QLineEdit* DetailPanel::makeBox(const DetailBox& bound, PlainPanel* container)
{
    auto* box = new QLineEdit(container);
    container->addBox(box);
    box->setObjectName(bound.object);
    box->setProperty("field", bound.field);
    box->setReadOnly(bound.readOnly);
    // The binding keeps its own copy of the definition, so the vector given to the constructor may
    // go away afterwards.
    m_bindings.push_back({box, bound});
    return box;
}

void DetailPanel::addLine(const DetailLine& line, PlainPanel* container, QGridLayout* grid, int& row, int& labelNumber,
                          bool paired)
{
    // A line beside another stays on the current row; as the very first line it still opens row 0,
    // because row is -1.
    if (!line.beside || row < 0)
        ++row;
    const int column = line.beside ? 2 : 0;

    QLabel* label = makeLabel(line.label, container, labelNumber);
    grid->addWidget(label, row, column);
    // Only labels in column 0 are aligned; those of a second pair keep their own width.
    if (!line.beside)
        m_lineLabels.push_back(label);

    auto* boxes = new QHBoxLayout;
    boxes->setSpacing(3);
    // The three parts of a unit code are short numbers: narrow boxes side by side.
    const bool codeParts = line.boxes.size() == 3
        && std::all_of(line.boxes.begin(), line.boxes.end(), [](const DetailBox& b) { return b.readOnly; });
    for (const DetailBox& bound : line.boxes) {
        QLineEdit* box = makeBox(bound, container);
        if (codeParts)
            box->setFixedWidth(box->fontMetrics().horizontalAdvance(QStringLiteral("00000")) + 12);
        // Code boxes get no stretch, and the stretch added after them takes the rest of the width;
        // other boxes share it equally.
        boxes->addWidget(box, codeParts ? 0 : 1);
        // The first box becomes the buddy, so a shortcut in the label leads to the start of the
        // line.
        if (!label->buddy())
            label->setBuddy(box);
    }
    if (!line.lookupButton.isEmpty()) {
        auto* button = new QPushButton(container);
        button->setObjectName(line.lookupButton);
        button->setIcon(registerPicture(QStyle::SP_FileDialogContentsView));
        button->setFixedSize(26, 24);
        // Clicking the button leaves the focus where it was, and Tab passes it by.
        button->setFocusPolicy(Qt::NoFocus);
        boxes->addWidget(button);
        // A line with a lookup button must define at least three boxes, as the first three are
        // read by index.
        m_lookups.push_back({button, {line.boxes[0].field, line.boxes[1].field, line.boxes[2].field}});
    }
    if (codeParts)
        boxes->addStretch(1);
    // An unpaired line spans columns 1 to 3; a paired one fills just its own, 1 or 3.
    grid->addLayout(boxes, row, column + 1, 1, paired ? 1 : 3);
}

void DetailPanel::addColumns(const DetailColumns& columns, PlainPanel* container, QGridLayout* grid, int& row, int& labelNumber)
{
    ++row;
    auto* table = new QGridLayout;
    table->setHorizontalSpacing(6);
    table->setVerticalSpacing(3);
    std::vector<QLabel*> headings;
    for (std::size_t column = 0; column < columns.headings.size(); ++column) {
        QLabel* heading = makeLabel(columns.headings[column], container, labelNumber);
        table->addWidget(heading, 0, static_cast<int>(column));
        table->setColumnStretch(static_cast<int>(column), 1);
        headings.push_back(heading);
    }
    for (std::size_t r = 0; r < columns.rows.size(); ++r) {
        for (std::size_t column = 0; column < columns.rows[r].size(); ++column) {
            QLineEdit* box = makeBox(columns.rows[r][column], container);
            // Row 0 holds the headings, so data row r goes to r + 1.
            table->addWidget(box, static_cast<int>(r) + 1, static_cast<int>(column));
            // A row may have more cells than there are headings; the extra boxes simply become
            // nobody's buddy.
            if (column < headings.size() && !headings[column]->buddy())
                headings[column]->setBuddy(box);
        }
    }
    grid->addLayout(table, row, 0, 1, 4);
}

void DetailPanel::alignLabels()
{
    int width = 0;
    for (QLabel* label : m_lineLabels)
        width = std::max(width, label->sizeHint().width());
    for (QLabel* label : m_lineLabels)
        label->setMinimumWidth(width);
}

void DetailPanel::refresh(const engine::WorkArea& area)
{
    for (const Binding& binding : m_bindings) {
        QString text;
        // Past the last record no field is read, and the text stays empty.
        if (!area.eof()) {
            const engine::Value value = area.field(binding.bound.field.toStdString());
            text = value.isNull && binding.bound.nullShowsNeuvedeno ? kNeuvedeno : QString::fromStdString(value.text);
        }
        // An edit the reader made is put back too: the box shows the table, not the typing.
        if (binding.box->text() != text || binding.box->isModified()) {
            // setText() also clears the modified flag, so the next refresh leaves the box alone if
            // the value is the same. The cursor goes to the start so that a long text shows its
            // beginning.
            binding.box->setText(text);
            binding.box->setCursorPosition(0);
        }
    }
}

} // namespace registers
