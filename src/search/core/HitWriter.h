#pragma once
// Appends the hits of a search to the result table hledat, in batches. Each batch goes to the
// file in one append, so the table stays valid on disk between batches.
#include "engine/WorkArea.h"
#include "search/core/SearchedTable.h"

#include <cstdint>
#include <string>
#include <vector>

namespace search {

class HitWriter {
public:
    // Small enough that a batch is still in the processor cache when the kernel copies it.
    static constexpr std::size_t batchSize = 1024;

    HitWriter(engine::Workspace& workspace, engine::WorkArea& hledat);

    // Checks that hledat has every field of a hit.
    bool check(std::string* error) const;
    // The fields every hit of this search shares.
    bool startSearch(Kind kind, const std::string& key, std::string* error);
    // The hits that follow come from this register table.
    bool startTable(const engine::WorkArea& source, const SearchedTable& table, std::string* error);
    bool add(std::uint32_t recno, std::string* error);
    // Asks the memory for the fields of a hit that add() will take soon.
    void prefetch(std::uint32_t recno) const;
    bool flush(std::string* error);

    std::uint32_t written() const { return m_written; }

private:
    bool putRecordNumber(std::string& record, std::uint32_t recno, std::string* error) const;

    struct Copy {
        int source = -1;
        int target = -1;
        bool nullable = false;
        bool stored = false;   // same text field type and code page: the stored bytes are copied
        std::size_t sourceOffset = 0;   // of the field in its record
        std::size_t sourceLength = 0;
        std::size_t targetOffset = 0;
        std::size_t storedLength = 0;   // the bytes a stored copy takes: the narrower field's width
    };
    engine::Workspace& m_workspace;
    engine::WorkArea& m_hledat;
    const engine::DbfTable* m_source = nullptr;
    std::string m_searchRecord;   // hlorder and klic set
    std::string m_tableRecord;    // and calias
    std::vector<Copy> m_copies;
    bool m_nullable = false;   // a copied field may be NULL
    int m_veta = -1;
    std::string m_record;     // the hit being made
    std::string m_batch;      // the hits of the batch, back to back: one piece for the kernel to copy
    std::size_t m_used = 0;   // records in m_batch
    std::uint32_t m_written = 0;
};

} // namespace search
