/*
 * Turns the editor's change callback into a signal from construction to destruction, so the editor
 * must outlive the object.
 */
#include "views/savechangenotices.h"

namespace tarnel::views {

SaveChangeNotices::SaveChangeNotices(SaveEditor& editor, QObject* parent)
    : QObject(parent),
      editor_(editor),
      token_(editor.Subscribe([this](const SaveChange& change) { emit changed(change); })) {}

SaveChangeNotices::~SaveChangeNotices() { editor_.Unsubscribe(token_); }

}  // namespace tarnel::views
