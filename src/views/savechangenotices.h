#pragma once
// The SaveEditor's changes (savechange.h) as a Qt signal: while it lives it
// hears every change the editor tells and emits it as `changed`, so that a
// page refreshes itself from the changes that concern it.
#include <QObject>

#include "session/saveeditor.h"

namespace tarnel::views {

class SaveChangeNotices : public QObject {
  Q_OBJECT

 public:
  // Belongs to `parent`; hears `editor`'s changes until it goes.
  SaveChangeNotices(SaveEditor& editor, QObject* parent);
  ~SaveChangeNotices() override;

 signals:
  void changed(const tarnel::SaveChange& change);

 private:
  SaveEditor& editor_;
  SaveEditor::Token token_;
};

// Calls `refresh` on `page`'s behalf for every change of `editor` while the
// page lives.
template <typename Page>
void RefreshOnChanges(SaveEditor& editor, Page* page, void (Page::*refresh)(const SaveChange&)) {
  QObject::connect(new SaveChangeNotices(editor, page), &SaveChangeNotices::changed, page, refresh);
}

}  // namespace tarnel::views
