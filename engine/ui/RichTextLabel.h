#pragma once
// A text whose string holds rich text markup (RichText.h). It is a Text, so
// code that fills every Text below a panel fills these too.

#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"

#include <string>
#include <vector>

namespace engine {

class RichTextLabel : public Text {
public:
    std::string plainText() const { return RichText::plainText(text); }
    std::vector<RichTextRun> runs() const { return RichText::parse(text, color, fontSize); }

    static void describe(TypeBuilder<RichTextLabel>& type) { describeText(type); }
};

}  // namespace engine
