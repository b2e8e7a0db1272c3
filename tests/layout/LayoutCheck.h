#pragma once
// Looks at a dialog, property sheet, palette or bar as it stands on the
// screen and lists what a user would see broken: a visible control outside
// its window, two visible controls on top of each other (group boxes and
// frames hold others by design), a text that does not fit its control in
// the control's font, and a picture button whose picture and caption cover
// each other.

#include <QString>
#include <QStringList>

#include <set>
#include <utility>

class QWidget;

// Controls (by id) that a template places over each other on purpose.
using Overlaps = std::set<std::pair<int, int>>;

// The problems of the window and of every page it shows, each as one line
// that names the window, the control and what is wrong.
QStringList LayoutProblems(QWidget* window, const QString& name, const Overlaps& allowed = {});

// When VM_SHOTS names a folder: the screen area of the window with its
// frame, saved as <folder>/<name>.png once the window manager has had time
// to decorate it.
void TakeShot(QWidget* window, const QString& name);
