/*
 * Assembles the main window from a painted banner, an MDI area and the menu, and ties window
 * events to the MainContext. The constructor needs its order: the area exists before the context
 * that refers to it, and the context before the menu that calls it. The toolbar waits for the
 * first activation, after which the context is told of every activation. Resizing the area
 * repaints its background, and an accepted close emits unloaded.
 */
#include "frame/MainWindow.h"

#include "frame/MainContext.h"
#include "frame/MainMenu.h"
#include "frame/Pictures.h"
#include "frame/Toolbar.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPainter>
#include <QVBoxLayout>

namespace frame {

namespace {

// The banner above the window area: a picture and the name, twice, the second as a shadow.
class Banner : public QWidget {
public:
    explicit Banner(QWidget* parent) : QWidget(parent)
    {
        setObjectName(QStringLiteral("Banner"));
        setFixedHeight(64);
        auto* image = new QLabel(this);
        image->setObjectName(QStringLiteral("Image1"));
        image->setPixmap(pictures::bannerPicture(52));
        image->setGeometry(14, 6, 52, 52);
        QFont font(QStringLiteral("Serif"));
        font.setPixelSize(36);
        font.setBold(true);
        font.setItalic(true);
        // The shadow label is created first, so the gold label, a later sibling, is stacked above
        // it.
        m_label2 = new QLabel(QStringLiteral("Mirtak"), this);
        m_label2->setObjectName(QStringLiteral("Label2"));
        m_label2->setFont(font);
        m_label2->setStyleSheet(QStringLiteral("color: rgba(0, 0, 0, 120);"));
        m_label1 = new QLabel(QStringLiteral("Mirtak"), this);
        m_label1->setObjectName(QStringLiteral("Label1"));
        m_label1->setFont(font);
        m_label1->setStyleSheet(QStringLiteral("color: #f3d27a;"));
        for (QLabel* label : {m_label2, m_label1})
            label->adjustSize();
        // Needs the adjusted label height from the loop above: a label 44 pixels high would sit at
        // y = (64 - 44) / 2 - 1 = 9. The shadow then follows 3 pixels to the right and below.
        m_label1->move(80, (height() - m_label1->height()) / 2 - 1);
        m_label2->move(m_label1->pos() + QPoint(3, 3));
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        QLinearGradient gradient(0, 0, width(), 0);
        gradient.setColorAt(0, QColor(0x1f, 0x2c, 0x41));
        gradient.setColorAt(0.6, QColor(0x3d, 0x52, 0x70));
        gradient.setColorAt(1, QColor(0x5d, 0x74, 0x94));
        painter.fillRect(rect(), gradient);
        painter.setPen(QColor(0xd8, 0xa3, 0x1a));
        painter.drawLine(0, height() - 1, width(), height() - 1);
    }

private:
    QLabel* m_label1;
    QLabel* m_label2;
};

} // namespace

MainWindow::MainWindow(engine::Workspace& workspace, const RuntimeSettings& settings)
    : m_area(new QMdiArea)
{
    setWindowTitle(QStringLiteral("Mirtak"));
    setWindowIcon(pictures::browse());
    setContextMenuPolicy(Qt::NoContextMenu);

    auto* central = new QWidget(this);
    central->setObjectName(QStringLiteral("centralWidget"));
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(new Banner(central));
    m_area->setObjectName(QStringLiteral("windowArea"));
    m_area->setParent(central);
    m_area->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_area->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // Resize events of the visible region go to the viewport, not to the area, so the filter has
    // to sit there.
    m_area->viewport()->installEventFilter(this);
    layout->addWidget(m_area, 1);
    setCentralWidget(central);

    m_context = new MainContext(workspace, *this, *m_area, settings);
    // Initialisation: the menu installation, which also gives the window its generated name.
    m_menu = MainMenu::install(*this, *m_context);
}

MainWindow::~MainWindow()
{
    // From here on, resizes during the teardown no longer rebuild the background.
    m_area->viewport()->removeEventFilter(this);
    // The open windows go before the context they were opened with.
    QList<QPointer<QWidget>> windows;
    // Gathered as QPointers because deleting one window may take another in the list with it; that
    // entry then turns null, and deleting null does nothing.
    for (QMdiSubWindow* sub : m_area->subWindowList())
        windows << sub;
    // Besides the MDI windows, direct children that are top-level windows of their own, such as
    // dialogs, have to go too.
    for (QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (child->isWindow())
            windows << child;
    for (const QPointer<QWidget>& window : windows)
        delete window.data();
}

Toolbar* MainWindow::oToolbar() const
{
    return m_oToolbar;
}

bool MainWindow::event(QEvent* event)
{
    if (event->type() == QEvent::WindowActivate)
        activated();
    return QMainWindow::event(event);
}

void MainWindow::activated()
{
    // Runs once for as long as the toolbar lives. The context receives the toolbar before it hears
    // of the activation, so it already has it on the first one.
    if (!m_oToolbar) {
        m_oToolbar = new Toolbar(*m_context, this);
        addToolBar(Qt::TopToolBarArea, m_oToolbar);
        m_oToolbar->show();
        m_context->setToolbar(m_oToolbar);
    }
    m_context->mainWindowActivated();
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    // The base class handles the event first; a close that ends up ignored must not emit unloaded.
    QMainWindow::closeEvent(event);
    if (event->isAccepted())
        emit unloaded();
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event)
{
    // The picture is made at exactly the viewport's size, so its watermark stays in the corner.
    // The event is passed on, and the area still lays itself out.
    if (watched == m_area->viewport() && event->type() == QEvent::Resize)
        m_area->setBackground(QBrush(pictures::background(m_area->viewport()->size())));
    return QMainWindow::eventFilter(watched, event);
}

QMenu* MainWindow::createPopupMenu()
{
    return nullptr;
}

} // namespace frame
