// mirtak-data generate DIR [--scale X] [--seed N]: writes the sample data folder and lists it.
#include "tools/mirtak-data/Commands.h"

#include "engine/Container.h"
#include "engine/DbfTable.h"
#include "engine/Text.h"
#include "tools/sample/SampleData.h"

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace tools {

namespace {

// Gives back the exit code 1, so a caller can report and leave in a single return statement.
int failure(const std::string& message)
{
    std::fprintf(stderr, "%s\n", message.c_str());
    return 1;
}

std::optional<double> parseScale(const std::string& text)
{
    // strtod leaves end at the first character it could not use: "0.5x" stops at x and is refused,
    // "1e3" is read whole. An empty text would pass the end test, hence the separate check. The
    // range is not judged here, so "-1" comes back as a number.
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    if (text.empty() || *end != '\0')
        return std::nullopt;
    return value;
}

std::optional<std::uint64_t> parseSeed(const std::string& text)
{
    // Digits only, because strtoull would also take leading blanks and a sign, and turn "-1" into
    // a huge positive number.
    if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos)
        return std::nullopt;
    // strtoull sets errno only on overflow and does not clear it, so an old ERANGE would spoil a
    // good seed. 18446744073709551616, one past the 64-bit maximum, is refused this way.
    errno = 0;
    const unsigned long long value = std::strtoull(text.c_str(), nullptr, 10);
    if (errno == ERANGE)
        return std::nullopt;
    return value;
}

std::uintmax_t sizeOf(const std::string& path)
{
    // With an error code file_size does not throw; a file that cannot be measured adds 0 to the
    // total.
    std::error_code code;
    const std::uintmax_t size = std::filesystem::file_size(path, code);
    return code ? 0 : size;
}

// Reads back what was written, so that the listing shows what the program will find.
int list(const std::string& dir, double seconds)
{
    std::string error;
    const std::string containerPath = (std::filesystem::path(dir) / "mirtak.dbc").string();
    const std::optional<engine::Container> container = engine::Container::open(containerPath, &error);
    if (!container)
        return failure(error);
    std::uintmax_t bytes = sizeOf(containerPath) + sizeOf((std::filesystem::path(dir) / "mirtak.dct").string());
    std::uint64_t records = 0;
    std::printf("tabulka             záznamů  soubor\n");
    // Prints one table and adds it to both totals. On false the reason is in error, which the
    // caller reports; rows already printed stay.
    auto show = [&](const std::string& name, const std::string& path) {
        const std::unique_ptr<engine::DbfTable> table = engine::DbfTable::open(path, engine::DbfTable::Mode::ReadOnly, &error);
        if (!table)
            return false;
        std::printf("%-16s %10u  %s\n", name.c_str(), table->recordCount(), path.c_str());
        records += table->recordCount();
        bytes += sizeOf(path);
        return true;
    };
    for (const engine::ContainerTable& table : container->tables())
        if (!show(table.name, table.path))
            return failure(error);
    // Opened by its path, separately from the tables the container lists.
    if (!show("hltemp", (std::filesystem::path(dir) / "hltemp.dbf").string()))
        return failure(error);
    std::printf("celkem %s, %.1f MB, za %.1f s\n", engine::counted(records, "záznam", "záznamy", "záznamů").c_str(),
                static_cast<double>(bytes) / (1024.0 * 1024.0), seconds);
    return 0;
}

} // namespace

int runGenerate(const std::vector<std::string>& args)
{
    std::string dir;
    sample::Options options;
    // The folder and the switches may come in any order, and a repeated switch overrides the
    // earlier one.
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--scale" || arg == "--seed") {
            // Checked before ++i, which would otherwise step past the end. The next argument is
            // taken as the value whatever it looks like: "--scale --seed" fails with "--seed" not
            // being a number.
            if (i + 1 == args.size())
                return failure("Přepínači " + arg + " chybí hodnota.");
            const std::string& value = args[++i];
            if (arg == "--scale") {
                const std::optional<double> scale = parseScale(value);
                if (!scale)
                    return failure("Měřítko „" + value + "“ není číslo.");
                options.scale = *scale;
            } else {
                const std::optional<std::uint64_t> seed = parseSeed(value);
                if (!seed)
                    return failure("Semínko „" + value + "“ není celé nezáporné číslo.");
                options.seed = *seed;
            }
        } else if (arg.rfind("--", 0) == 0) {
            return failure("Neznámý přepínač „" + arg + "“.");
        } else if (dir.empty()) {
            dir = arg;
        } else {
            return failure("Nadbytečný argument „" + arg + "“: složka už je „" + dir + "“.");
        }
    }
    if (dir.empty())
        return failure("Chybí složka, do které se mají data zapsat (mirtak-data generate SLOŽKA [--scale X] [--seed N]).");

    // A steady clock, so a change of the system time cannot distort the result. It is read again
    // before list, whose own reading is not counted.
    const auto start = std::chrono::steady_clock::now();
    std::string error;
    if (!sample::generate(dir, options, &error))
        return failure(error);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return list(dir, seconds);
}

} // namespace tools
