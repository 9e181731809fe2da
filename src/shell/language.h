#pragma once
// Applying an interface language file to a window: its caption (key Caption)
// and the captions of its labels, push buttons, pages, group boxes, check
// boxes and menu items (key: the control's name), in the window's section.
#include <QList>
#include <QString>

class QWidget;

namespace tarnel {
class LanguageFile;
}

namespace tarnel::shell {

void ApplyLanguage(QWidget* window, const LanguageFile& file);

// A key of the window's section and the caption it stands for now.
struct Caption {
  QString key;
  QString text;
};

// The window's caption and those of its translatable controls, in the order
// ApplyLanguage visits them: what a language file can replace.
QList<Caption> CurrentCaptions(QWidget* window);

}  // namespace tarnel::shell
