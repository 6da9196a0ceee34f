// SPDX-License-Identifier: MIT
#include "capture/text/text_reader.h"

#include <chrono>
#include <exception>
#include <utility>

namespace morrowlin {

std::optional<TextReading> TextTicket::Take() {
  const std::lock_guard lock(mutex_);
  return std::exchange(reading_, std::nullopt);
}

void TextTicket::Cancel() {
  const std::lock_guard lock(mutex_);
  cancelled_ = true;
}

bool TextTicket::Cancelled() const {
  const std::lock_guard lock(mutex_);
  return cancelled_;
}

void TextTicket::Deliver(TextReading reading) {
  // The notice is given under the lock, so that Cancel() waits for one in
  // progress and none comes after it.
  const std::lock_guard lock(mutex_);
  if (cancelled_) return;
  reading_ = std::move(reading);
  if (notify_) notify_();
}

TextReader::TextReader(TextRecognition& recognition)
    : recognition_(recognition), thread_([this] { Work(); }) {}

TextReader::~TextReader() {
  {
    const std::lock_guard lock(mutex_);
    stopping_ = true;
    jobs_.clear();
  }
  wake_.notify_all();
  thread_.join();
}

std::shared_ptr<TextTicket> TextReader::Read(Picture picture, TextTicket::Notify notify) {
  auto ticket = std::make_shared<TextTicket>(std::move(notify));
  {
    const std::lock_guard lock(mutex_);
    jobs_.push_back({std::move(picture), ticket});
  }
  wake_.notify_one();
  return ticket;
}

void TextReader::Work() {
  for (;;) {
    Job job;
    {
      std::unique_lock lock(mutex_);
      wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
      if (stopping_) return;
      job = std::move(jobs_.front());
      jobs_.pop_front();
    }
    // A reader that went away before its turn costs no reading.
    if (job.ticket->Cancelled()) continue;
    TextReading reading;
    const auto started = std::chrono::steady_clock::now();
    try {
      reading = ReadText(recognition_, job.picture);
    } catch (const std::exception& error) {
      // Nothing may unwind out of the thread: the reader is told instead.
      reading.kind = TextReading::Kind::kFailed;
      reading.detail = error.what();
    }
    reading.milliseconds = std::chrono::duration_cast<std::chrono::milliseconds>(
                               std::chrono::steady_clock::now() - started)
                               .count();
    job.ticket->Deliver(std::move(reading));
  }
}

}  // namespace morrowlin
