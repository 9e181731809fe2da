/*
 * Keeps the subscribers in order of arrival and passes each change on to them, identified by
 * tokens that count up from 1.
 */
#include "session/savechangesubscribers.h"

#include <algorithm>

namespace tarnel {

SaveChangeSubscribers::Token SaveChangeSubscribers::Subscribe(Subscriber subscriber) {
  entries_.push_back({++lastToken_, std::move(subscriber)});
  return lastToken_;
}

void SaveChangeSubscribers::Unsubscribe(Token token) {
  entries_.erase(std::remove_if(entries_.begin(), entries_.end(), [token](const Entry& e) { return e.token == token; }),
                 entries_.end());
}

void SaveChangeSubscribers::Tell(const SaveChange& change) const {
  // A subscriber may add or remove entries while it runs, so the tokens are fixed first and each
  // is looked up again. One added meanwhile does not hear of this change.
  std::vector<Token> tokens;
  tokens.reserve(entries_.size());
  for (const Entry& entry : entries_) tokens.push_back(entry.token);
  for (Token token : tokens) {
    const auto found =
        std::find_if(entries_.begin(), entries_.end(), [token](const Entry& e) { return e.token == token; });
    if (found == entries_.end()) continue;
    const Subscriber subscriber = found->subscriber;  // the list may change while it runs
    subscriber(change);
  }
}

}  // namespace tarnel
