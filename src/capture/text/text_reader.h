// SPDX-License-Identifier: MIT
// The worker that reads text for the whole run: one thread, pictures read in
// the order they were handed in, one engine (behind the recognition role)
// made on the first and kept. A reading goes into the ticket the caller
// holds, and the caller is told it is there; a caller that went away first
// cancels its ticket, and its reading is dropped however late it comes.
#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

#include "capture/picture/picture.h"
#include "capture/text/text_reading.h"
#include "platform/text_recognition.h"

namespace morrowlin {

class TextTicket {
 public:
  // Called on the worker thread, once, when the reading is in; it must only
  // pass word on (post a message), never wait.
  using Notify = std::function<void()>;
  explicit TextTicket(Notify notify) : notify_(std::move(notify)) {}

  // The reading, once it is in; taken once.
  std::optional<TextReading> Take();
  // From when this returns, the notice is never given.
  void Cancel();

  // The worker's side.
  void Deliver(TextReading reading);
  bool Cancelled() const;

 private:
  mutable std::mutex mutex_;
  Notify notify_;
  bool cancelled_ = false;
  std::optional<TextReading> reading_;
};

class TextReader {
 public:
  explicit TextReader(TextRecognition& recognition);
  TextReader(const TextReader&) = delete;
  TextReader& operator=(const TextReader&) = delete;
  // Lets the reading in hand end (the engine cannot be stopped halfway),
  // drops the ones waiting, and ends the thread.
  ~TextReader();

  std::shared_ptr<TextTicket> Read(Picture picture, TextTicket::Notify notify);

 private:
  struct Job {
    Picture picture;
    std::shared_ptr<TextTicket> ticket;
  };
  void Work();

  TextRecognition& recognition_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<Job> jobs_;
  bool stopping_ = false;
  std::thread thread_;  // last: it starts once the rest is made
};

}  // namespace morrowlin
