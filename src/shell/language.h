#pragma once
// Applying an interface language file to a window: its caption (key Caption)
// and the captions of its labels, push buttons, pages, group boxes, check
// boxes and menu items (key: the control's name), in the window's section.
class QWidget;

namespace tarnel {
class LanguageFile;
}

namespace tarnel::shell {

void ApplyLanguage(QWidget* window, const LanguageFile& file);

}  // namespace tarnel::shell
