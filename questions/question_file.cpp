#include "questions/question_file.h"

#include <algorithm>

namespace bc {
namespace {

constexpr int kTab = 9;
constexpr int kLineFeed = 10;
constexpr int kCarriageReturn = 13;

// The longest text the game's strings hold.
constexpr std::size_t kMaxFieldBytes = 32767;

// The physical end of the file, or the end mark, which is never taken.
bool atDataEnd(int byte) { return byte < 0 || byte == kEndOfFileMark; }

// Counts the bytes a field takes from the file: its blanks, its text and the
// bytes dropped from it, but not its quotes or what ends it.  A field longer
// than a string can hold is "Out of memory", and so a file of endless
// blanks or zero bytes ends as soon as one field has grown too long.
class FieldBytes {
public:
    void add() {
        if (++count_ > kMaxFieldBytes) fail(ErrorCode::OutOfMemory, kReadQuestionFieldPlace);
    }

private:
    std::size_t count_ = 0;
};

void skipBlanks(ByteSource& in, FieldBytes& taken) {
    while (in.peekByte() == ' ') {
        taken.add();
        in.readByte();
    }
}

// A carriage return ends a line, together with one line feed right after it.
void takeLineFeedAfterReturn(ByteSource& in) {
    if (in.peekByte() == kLineFeed) in.readByte();
}

std::string readQuotedField(ByteSource& in, FieldBytes& taken) {
    in.readByte();  // the opening quote
    std::string value;
    for (int byte = in.peekByte(); !atDataEnd(byte); byte = in.peekByte()) {
        in.readByte();
        if (byte == '"') break;
        taken.add();
        if (byte != 0) value.push_back(static_cast<char>(byte));
    }
    skipBlanks(in, taken);
    const int next = in.peekByte();
    if (next == ',') {
        in.readByte();
    } else if (next == kCarriageReturn) {
        in.readByte();
        takeLineFeedAfterReturn(in);
    }
    // Anything else begins the next field and stays in the stream.
    return value;
}

std::string readUnquotedField(ByteSource& in, FieldBytes& taken) {
    std::string value;
    bool afterDroppedLineFeed = false;
    for (int byte = in.peekByte(); !atDataEnd(byte); byte = in.peekByte()) {
        in.readByte();
        if (byte == ',') break;
        if (byte == kCarriageReturn) {
            if (afterDroppedLineFeed) {
                afterDroppedLineFeed = false;
                taken.add();
                continue;
            }
            takeLineFeedAfterReturn(in);
            break;
        }
        taken.add();
        afterDroppedLineFeed = byte == kLineFeed;
        if (byte != kLineFeed && byte != 0) value.push_back(static_cast<char>(byte));
    }
    const auto first = std::find_if(value.begin(), value.end(), [](char c) { return c != ' ' && c != kTab; });
    value.erase(value.begin(), first);
    value.erase(value.find_last_not_of(' ') + 1);
    return value;
}

}  // namespace

std::string readTextField(ByteSource& in) {
    FieldBytes taken;
    skipBlanks(in, taken);
    const int first = in.peekByte();
    if (atDataEnd(first)) fail(ErrorCode::InputPastEndOfFile, kReadQuestionFieldPlace);
    return first == '"' ? readQuotedField(in, taken) : readUnquotedField(in, taken);
}

void loadQuestionBank(const DosFiles& files, std::string_view path, float count, QuestionBank& bank) {
    InputFile file = files.openTypedPath(path, kOpenQuestionFilePlace);
    file.setFailPlace(kReadQuestionFieldPlace);
    try {
        // The count is a real and compared as one; the bank bounds it too.
        for (float record = 1; record <= count && record <= kMaxQuestions; record = record + 1) {
            for (int fieldNumber = 1; fieldNumber <= kFieldsPerQuestion; ++fieldNumber)
                bank.setField(static_cast<int>(record), fieldNumber, readTextField(file));
        }
    } catch (const BasicError& error) {
        if (error.file()) throw;
        throw BasicError(error.code(), error.place(), file.context());  // the file ended too soon
    }
}

}  // namespace bc
