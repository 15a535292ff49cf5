#pragma once
// The program's small pictures for menus, the toolbar and the chooser, painted on demand.
#include <QIcon>
#include <QPixmap>

namespace frame::pictures {

QIcon browse();        // an open book of lists
QIcon search();        // a magnifying glass
QIcon lastSearch();    // a list with a magnifying glass
QIcon searchMenu();    // the "Hledat ..." pop-up
QIcon closeWindow();   // a window with a cross
QIcon exit();          // a door with an arrow
QIcon information();   // an "i" in a circle
QIcon databases();     // a stack of discs
QIcon unitCodes();     // a table of codes
QIcon documents();     // a folder
QIcon help();          // a question mark in a circle
QIcon about();         // a star

// The chooser: a person list, an object-file list, the supplements and the personnel files.
QIcon personList();
QIcon objectList();
QIcon supplements();
QIcon personnelFiles();

// The main window's background and its banner picture.
QPixmap background(const QSize& size);
QPixmap bannerPicture(int height);
// The splash window's picture with its two texts.
QPixmap splash(const QSize& size);

} // namespace frame::pictures
