#pragma once
// Who hears of the SaveEditor's changes: each subscriber gets every change,
// in the order they subscribed, until it unsubscribes with the token
// Subscribe gave it.
#include <functional>
#include <vector>

#include "session/savechange.h"

namespace tarnel {

class SaveChangeSubscribers {
 public:
  using Token = int;
  using Subscriber = std::function<void(const SaveChange&)>;

  Token Subscribe(Subscriber subscriber);
  void Unsubscribe(Token token);
  // Tells every subscriber; one that unsubscribes while another is told (a
  // window closing) is told no more.
  void Tell(const SaveChange& change) const;

 private:
  struct Entry {
    Token token;
    Subscriber subscriber;
  };
  std::vector<Entry> entries_;
  Token lastToken_ = 0;
};

}  // namespace tarnel
