#pragma once
// Builds table and memo files byte by byte, independently of the engine's writer, so that the
// reader can be given every variant and every fault: a deleted record, a NULL, a Czech letter,
// a header that lies about its length.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace fixture {

struct RawField {
    std::string name;
    char type = 'C';
    std::uint8_t length = 10;
    std::uint8_t decimals = 0;
    std::uint8_t flags = 0;   // 0x02 nullable
};

struct RawTable {
    std::uint8_t version = 0x30;
    std::uint8_t codePageMark = 0xC8;
    std::uint8_t tableFlags = 0;
    std::vector<RawField> fields;            // _NullFlags included where wanted
    std::vector<std::string> records;        // whole records, deletion mark first
    std::optional<std::uint32_t> headerCount;     // default: records.size()
    std::optional<std::uint16_t> headerLength;    // default: what the descriptors take
    std::optional<std::uint16_t> recordLength;    // default: 1 + the field lengths
    bool endMark = true;

    std::string bytes() const;
    std::uint16_t computedRecordLength() const;
};

// A record from its field values laid side by side, with the deletion mark first.
std::string record(const std::vector<std::string>& fieldBytes, bool deleted = false);
std::string padRight(const std::string& s, std::size_t width, char pad = ' ');
std::string padLeft(const std::string& s, std::size_t width, char pad = ' ');
std::string le32(std::uint32_t v);
std::string le64(std::uint64_t v);

// Memo files; *blocks receives the block number of each memo.
std::string fptMemo(std::uint16_t blockSize, const std::vector<std::string>& memos, std::vector<std::uint32_t>* blocks);
std::string dbt3Memo(const std::vector<std::string>& memos, std::vector<std::uint32_t>* blocks);
std::string dbt4Memo(const std::vector<std::string>& memos, std::vector<std::uint32_t>* blocks);

// Windows-1250 bytes of UTF-8 text, for building records (the engine's code page does this).
std::string cp1250(const std::string& utf8);

std::string readFile(const std::string& path);
void writeFile(const std::string& path, const std::string& bytes);

} // namespace fixture
