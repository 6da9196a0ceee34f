// SPDX-License-Identifier: MIT
#include "capture/text/text_result.h"

#include "core/ui_texts.h"

namespace morrowlin {

std::string TextReadingMessage(const TextReading& reading) {
  switch (reading.kind) {
    case TextReading::Kind::kText:
      return reading.text;
    case TextReading::Kind::kNothingFound:
      return kNoTextFoundText;
    case TextReading::Kind::kUnavailable:
      if (reading.damaged) {
        return std::string(kTextUnavailableStart) + reading.missing + kTextDamagedEnd;
      }
      return std::string(kTextUnavailableStart) + kTextMissingStart + reading.missing;
    case TextReading::Kind::kFailed:
      break;
  }
  return kTextFailedText;
}

TextResult::TextResult() : view_{.text = kTextReadingText} {}

void TextResult::Finish(const TextReading& reading) {
  if (finished_) return;
  finished_ = true;
  const bool hasText = reading.kind == TextReading::Kind::kText;
  view_ = {.text = TextReadingMessage(reading), .editable = hasText, .copyEnabled = hasText};
}

TextCopyOutcome TextResult::Copy(Clipboard& clipboard, WindowHandle owner,
                                 const std::string& boxText) const {
  if (!view_.copyEnabled || boxText.empty()) return TextCopyOutcome::kNothingToCopy;
  return clipboard.CopyTextToClipboard(owner, boxText) ? TextCopyOutcome::kCopied
                                                       : TextCopyOutcome::kClipboardHeld;
}

}  // namespace morrowlin
