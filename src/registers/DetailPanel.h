#pragma once
// The detail panel: the containers of labels and bound boxes of one register window, built
// from its definition, and the one refresh that shows the current record in them.
#include "registers/RegisterDefinition.h"

#include <QString>

#include <array>
#include <vector>

class QFrame;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace engine { class WorkArea; }

namespace registers {

class PlainPanel;

class DetailPanel {
public:
    // The containers become children of `parent`, in definition order.
    DetailPanel(const std::vector<DetailContainer>& containers, QWidget* parent);

    const std::vector<QFrame*>& containers() const { return m_containers; }
    QFrame* container(const QString& object) const;
    // The grid of a container, for buttons the window adds under its lines.
    QGridLayout* layoutOf(const QString& object) const;

    // A unit-code lookup button with the fields of the three code boxes of its line.
    struct Lookup {
        QPushButton* button;
        std::array<QString, 3> fields;
    };
    const std::vector<Lookup>& lookups() const { return m_lookups; }

    // Shows the current record: "neuvedeno" for a NULL where the box says so, and every box
    // empty while the pointer stands past the last record.
    void refresh(const engine::WorkArea& area);

private:
    struct Binding {
        QLineEdit* box;
        DetailBox bound;
    };
    QFrame* buildContainer(const DetailContainer& definition, QWidget* parent);
    QLineEdit* makeBox(const DetailBox& bound, PlainPanel* container);
    void addLine(const DetailLine& line, PlainPanel* container, QGridLayout* grid, int& row, int& labelNumber,
                 bool paired);
    void addColumns(const DetailColumns& columns, PlainPanel* container, QGridLayout* grid, int& row, int& labelNumber);
    void alignLabels();

    std::vector<QFrame*> m_containers;
    std::vector<QGridLayout*> m_layouts;
    std::vector<Binding> m_bindings;
    std::vector<Lookup> m_lookups;
    std::vector<QLabel*> m_lineLabels;     // the labels in the first column, aligned across containers
};

} // namespace registers
