/*
 * Turns a Detour navigation mesh into checksummed bytes and back, and looks after the files that
 * hold them. Key mixes the input hash with the format, mesh and application versions, and FileFor
 * puts it in the file name. Save serialises the tiles through Writer, renames a finished temporary
 * file into place, then clears the scene's other files. Load reads the file whole, and Decode
 * checks it while rebuilding the mesh. Save's Put calls and Decode's Get calls must keep the same
 * order and types, since nothing in the file names its fields.
 */
#include "engine/navigation/NavMeshDiskCache.h"

#include <fmt/format.h>
#include <unistd.h>

#include <cctype>
#include <chrono>
#include <cstring>
#include <fstream>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include <DetourAlloc.h>
#include <DetourNavMesh.h>

#include "engine/core/Console.h"
#include "engine/platform/AppInfo.h"

namespace engine {

namespace {

// Layout, native byte order: magic, format, Detour's data version, key, the mesh parameters,
// the tile count, then per tile its reference, size and Detour's tile data; last a checksum of
// everything before it.
constexpr char kMagic[8] = {'S', 'N', 'A', 'V', 'M', 'E', 'S', 'H'};
// Goes into both the file and the key, so raising it on a layout change gives new file names as
// well as failing Decode's format test.
constexpr std::uint32_t kFormat = 1;
// Comes to 56 bytes: 8 + 4 + 4 + 8 + 20 + 8 + 4. It must grow with any header field Save gains,
// because Decode ignores the results of its header reads on the strength of this size.
constexpr std::size_t kHeaderBytes = sizeof(kMagic) + 4 + 4 + 8 + 5 * 4 + 2 * 4 + 4;
constexpr std::size_t kMaxFileBytes = 256u << 20;
constexpr std::chrono::minutes kStaleTemporary{10};

// Works byte by byte, so several Add calls give the same value as one call on the joined bytes;
// the order of the bytes matters.
class Fnv1a {
public:
    void Add(const void* data, std::size_t size) {
        const auto* bytes = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < size; ++i) {
            _value = (_value ^ bytes[i]) * 1099511628211ull;
        }
    }
    std::uint64_t Value() const { return _value; }

private:
    std::uint64_t _value = 14695981039346656037ull;
};

class Writer {
public:
    // Copies the object's raw bytes, so T must be trivially copyable and its size becomes part of
    // the file layout.
    template <class T>
    void Put(const T& value) {
        Bytes(&value, sizeof(T));
    }
    void Bytes(const void* data, std::size_t size) {
        const auto* p = static_cast<const char*>(data);
        _bytes.insert(_bytes.end(), p, p + size);
    }
    std::vector<char>& Data() { return _bytes; }

private:
    std::vector<char> _bytes;
};

// Keeps _at no greater than _size, so `_size - _at` cannot wrap. A read that does not fit fails
// without moving the position or touching the output.
class Reader {
public:
    Reader(const char* data, std::size_t size) : _data(data), _size(size) {}
    template <class T>
    bool Get(T& value) {
        if (_size - _at < sizeof(T)) {
            return false;
        }
        std::memcpy(&value, _data + _at, sizeof(T));
        _at += sizeof(T);
        return true;
    }
    // Returns a pointer into the caller's buffer, valid only as long as that buffer and with no
    // promise of alignment.
    const char* Take(std::size_t size) {
        if (_size - _at < size) {
            return nullptr;
        }
        const char* p = _data + _at;
        _at += size;
        return p;
    }
    std::size_t Left() const { return _size - _at; }

private:
    const char* _data;
    std::size_t _size;
    std::size_t _at = 0;
};

// Rounds up to a multiple of four: 13 becomes 16, and 16 stays 16.
std::size_t Align4(std::size_t size) {
    return (size + 3) & ~std::size_t{3};
}

// The size Detour's tile header says its data has; Detour trusts these counts when it adds the
// tile, so they must agree with the bytes there are.
std::size_t TileBytes(const dtMeshHeader& h) {
    // A negative count would turn into a huge size_t, so it counts as zero here and is left to
    // CountsSane to refuse.
    const auto n = [](int count) { return static_cast<std::size_t>(count < 0 ? 0 : count); };
    return Align4(sizeof(dtMeshHeader)) + Align4(sizeof(float) * 3 * n(h.vertCount)) +
           Align4(sizeof(dtPoly) * n(h.polyCount)) + Align4(sizeof(dtLink) * n(h.maxLinkCount)) +
           Align4(sizeof(dtPolyDetail) * n(h.detailMeshCount)) +
           Align4(sizeof(float) * 3 * n(h.detailVertCount)) +
           Align4(sizeof(unsigned char) * 4 * n(h.detailTriCount)) +
           Align4(sizeof(dtBVNode) * n(h.bvNodeCount)) +
           Align4(sizeof(dtOffMeshConnection) * n(h.offMeshConCount));
}

bool CountsSane(const dtMeshHeader& h) {
    return h.vertCount >= 0 && h.polyCount >= 0 && h.maxLinkCount >= 0 && h.detailMeshCount >= 0 &&
           h.detailVertCount >= 0 && h.detailTriCount >= 0 && h.bvNodeCount >= 0 &&
           h.offMeshConCount >= 0;
}

// "Level 1-b" becomes "Level_1_b". Since '-' is replaced too, the first '-' in a file name ends
// the scene part, and the prefix "town-" cannot match a file of "town_2". The cast to unsigned
// char is needed because isalnum is undefined for negative values.
std::string FilePart(std::string_view scene) {
    std::string part;
    for (const char c : scene) {
        const auto u = static_cast<unsigned char>(c);
        part += std::isalnum(u) != 0 || c == '_' ? c : '_';
    }
    return part.empty() ? std::string("scene") : part;
}

// RemoveOthers deletes only names that pass this test, so another file that merely starts with the
// scene's prefix stays.
bool IsKeyName(std::string_view rest) {
    // 16 hex digits then ".bin", optionally a temporary file's ".tmp<pid>".
    if (rest.size() < 20) {
        return false;
    }
    for (std::size_t i = 0; i < 16; ++i) {
        if (std::isxdigit(static_cast<unsigned char>(rest[i])) == 0) {
            return false;
        }
    }
    const std::string_view tail = rest.substr(16);
    return tail == ".bin" || tail.starts_with(".bin.tmp");
}

// Why the bytes are no usable mesh for `key`, or nothing when `mesh` took them.
std::optional<std::string> Decode(const std::vector<char>& bytes, std::uint64_t key,
                                  dtNavMesh& mesh) {
    // At least 56 header bytes and 8 of checksum, 64 in all; with that known, the header reads
    // below cannot run out.
    if (bytes.size() < kHeaderBytes + sizeof(std::uint64_t)) {
        return "too short";
    }
    if (std::memcmp(bytes.data(), kMagic, sizeof(kMagic)) != 0) {
        return "not a navigation mesh";
    }
    const std::size_t body = bytes.size() - sizeof(std::uint64_t);
    // The reader ends where the checksum begins, so tile data can never run into it.
    Reader in(bytes.data() + sizeof(kMagic), body - sizeof(kMagic));
    std::uint32_t format = 0;
    std::uint32_t detourVersion = 0;
    std::uint64_t storedKey = 0;
    in.Get(format);
    in.Get(detourVersion);
    in.Get(storedKey);
    if (format != kFormat || detourVersion != static_cast<std::uint32_t>(DT_NAVMESH_VERSION)) {
        return fmt::format("of format {} / mesh version {}, not {} / {}", format, detourVersion,
                           kFormat, DT_NAVMESH_VERSION);
    }
    if (storedKey != key) {
        return "for other input";
    }
    // The tile checks further down look only at headers and sizes, so this sum is what notices a
    // changed byte inside the vertices or polygons.
    Fnv1a sum;
    sum.Add(bytes.data(), body);
    std::uint64_t stored = 0;
    std::memcpy(&stored, bytes.data() + body, sizeof(stored));
    if (stored != sum.Value()) {
        return "damaged (checksum)";
    }
    dtNavMeshParams params{};
    std::uint32_t tiles = 0;
    in.Get(params.orig[0]);
    in.Get(params.orig[1]);
    in.Get(params.orig[2]);
    in.Get(params.tileWidth);
    in.Get(params.tileHeight);
    in.Get(params.maxTiles);
    in.Get(params.maxPolys);
    in.Get(tiles);
    // The order matters: init allocates by these parameters, so the signs and the tile count are
    // tested first.
    if (params.maxTiles <= 0 || params.maxPolys <= 0 ||
        tiles > static_cast<std::uint32_t>(params.maxTiles) || dtStatusFailed(mesh.init(&params))) {
        return "damaged (mesh parameters)";
    }
    for (std::uint32_t i = 0; i < tiles; ++i) {
        std::uint64_t ref = 0;
        std::uint32_t size = 0;
        // A size of at least one header makes the copy below stay inside the tile, and a size
        // within Left() means Take cannot return null.
        if (!in.Get(ref) || !in.Get(size) || size < sizeof(dtMeshHeader) || size > in.Left()) {
            return "damaged (tile list)";
        }
        const char* data = in.Take(size);
        // Copied out rather than cast, because the tile's bytes may not be aligned for a
        // dtMeshHeader.
        dtMeshHeader header{};
        std::memcpy(&header, data, sizeof(header));
        if (header.magic != DT_NAVMESH_MAGIC || header.version != DT_NAVMESH_VERSION ||
            !CountsSane(header) || TileBytes(header) != size) {
            return "damaged (tile data)";
        }
        // Detour needs memory of its own here: with DT_TILE_FREE_DATA the mesh frees the buffer
        // once addTile succeeds. If addTile fails, the buffer is still ours and must be freed by
        // hand. Passing the stored reference asks Detour to give the tile its former reference
        // back.
        auto* copy = static_cast<unsigned char*>(dtAlloc(size, DT_ALLOC_PERM));
        if (copy == nullptr) {
            return "too large to load";
        }
        std::memcpy(copy, data, size);
        if (dtStatusFailed(mesh.addTile(copy, static_cast<int>(size), DT_TILE_FREE_DATA,
                                        static_cast<dtTileRef>(ref), nullptr))) {
            dtFree(copy);
            return "damaged (tile rejected)";
        }
    }
    if (in.Left() != 0) {
        return "damaged (trailing bytes)";
    }
    return std::nullopt;
}

}  // namespace

// Memory from dtAllocNavMesh must go back through Detour, not delete; this also frees the tile
// buffers the mesh owns.
void DetourMeshDeleter::operator()(dtNavMesh* mesh) const {
    dtFreeNavMesh(mesh);
}

std::uint64_t NavMeshDiskCache::Key(std::uint64_t inputHash) {
    Fnv1a hash;
    hash.Add(&inputHash, sizeof(inputHash));
    hash.Add(&kFormat, sizeof(kFormat));
    const int detourVersion = DT_NAVMESH_VERSION;
    hash.Add(&detourVersion, sizeof(detourVersion));
    const std::string_view version = ApplicationVersion();
    hash.Add(version.data(), version.size());
    return hash.Value();
}

std::filesystem::path NavMeshDiskCache::FileFor(std::string_view scene, std::uint64_t key) const {
    return _folder / fmt::format("{}-{:016x}.bin", FilePart(scene), key);
}

DetourMeshPtr NavMeshDiskCache::Load(std::string_view scene, std::uint64_t key) const {
    const std::filesystem::path file = FileFor(scene, key);
    std::error_code error;
    const auto size = std::filesystem::file_size(file, error);
    if (error) {
        return nullptr;  // none yet
    }
    std::optional<std::string> problem;
    std::vector<char> bytes;
    if (size > kMaxFileBytes) {
        problem = "too large";
    } else {
        bytes.resize(static_cast<std::size_t>(size));
        std::ifstream in(file, std::ios::binary);
        // The peek catches a file that has grown since its size was taken; a shorter one fails the
        // read.
        if (!in.read(bytes.data(), static_cast<std::streamsize>(bytes.size())) ||
            in.peek() != std::ifstream::traits_type::eof()) {
            problem = "unreadable";
        }
    }
    DetourMeshPtr mesh(dtAllocNavMesh());
    // Running out of memory here says nothing against the file, so it is kept and no warning is
    // given.
    if (!problem && mesh == nullptr) {
        return nullptr;
    }
    if (!problem) {
        problem = Decode(bytes, key, *mesh);
    }
    if (!problem) {
        return mesh;
    }
    // A mesh that Decode filled only in part is released by its pointer on return, so the caller
    // never sees it.
    std::filesystem::remove(file, error);
    Console::Warning(fmt::format(
        "Navigation: the cached mesh '{}' is {}; it was {}removed and the mesh is baked again",
        file.string(), *problem, error ? "not " : ""));
    return nullptr;
}

bool NavMeshDiskCache::Save(std::string_view scene, std::uint64_t key, const dtNavMesh& mesh) {
    const dtNavMeshParams& params = *mesh.getParams();
    Writer out;
    out.Bytes(kMagic, sizeof(kMagic));
    out.Put(kFormat);
    out.Put(static_cast<std::uint32_t>(DT_NAVMESH_VERSION));
    out.Put(key);
    out.Put(params.orig[0]);
    out.Put(params.orig[1]);
    out.Put(params.orig[2]);
    out.Put(params.tileWidth);
    out.Put(params.tileHeight);
    out.Put(params.maxTiles);
    out.Put(params.maxPolys);
    std::uint32_t tiles = 0;
    // The count precedes the tiles in the file, hence two passes. Both must skip the same tiles,
    // or Decode would find too few or trailing bytes.
    for (int i = 0; i < mesh.getMaxTiles(); ++i) {
        const dtMeshTile* tile = mesh.getTile(i);
        tiles += tile != nullptr && tile->header != nullptr && tile->dataSize > 0 ? 1 : 0;
    }
    out.Put(tiles);
    for (int i = 0; i < mesh.getMaxTiles(); ++i) {
        const dtMeshTile* tile = mesh.getTile(i);
        if (tile == nullptr || tile->header == nullptr || tile->dataSize <= 0) {
            continue;
        }
        out.Put(static_cast<std::uint64_t>(mesh.getTileRef(tile)));
        out.Put(static_cast<std::uint32_t>(tile->dataSize));
        out.Bytes(tile->data, static_cast<std::size_t>(tile->dataSize));
    }
    // Taken before the sum itself is appended, to match the bytes Decode hashes.
    Fnv1a sum;
    sum.Add(out.Data().data(), out.Data().size());
    out.Put(sum.Value());

    const std::filesystem::path file = FileFor(scene, key);
    std::filesystem::path temporary = file;
    // The process id keeps two running games from writing the same temporary file, and staying in
    // the same folder lets the rename replace the old file in one step.
    temporary += fmt::format(".tmp{}", static_cast<long>(getpid()));
    std::error_code error;
    std::string failure;
    std::filesystem::create_directories(_folder, error);
    if (error || !std::filesystem::is_directory(_folder)) {
        failure = error ? error.message() : "a file of that name is in the way";
    } else {
        {
            std::ofstream stream(temporary, std::ios::binary | std::ios::trunc);
            stream.write(out.Data().data(), static_cast<std::streamsize>(out.Data().size()));
            // Closing flushes the last buffered bytes, so a full disk may show only now; the
            // stream must be tested after it.
            stream.close();
            if (!stream) {
                failure = "the file could not be written";
            }
        }
        if (failure.empty()) {
            std::filesystem::rename(temporary, file, error);
            if (error) {
                failure = error.message();
            }
        }
        if (!failure.empty()) {
            std::filesystem::remove(temporary, error);
        }
    }
    if (!failure.empty()) {
        if (!_reportedWriteFailure) {
            _reportedWriteFailure = true;
            Console::Warning(fmt::format(
                "Navigation: cannot keep baked meshes in '{}' ({}); they are baked at every start",
                _folder.string(), failure));
        }
        return false;
    }
    // Runs only once the new file is in place, so a failed save leaves the older files alone.
    RemoveOthers(scene, file);
    return true;
}

void NavMeshDiskCache::RemoveOthers(std::string_view scene,
                                    const std::filesystem::path& keep) const {
    const std::string prefix = FilePart(scene) + "-";
    std::error_code error;
    // Collected first and deleted afterwards, so the folder does not change under the iterator.
    std::vector<std::filesystem::path> old;
    for (std::filesystem::directory_iterator it(_folder, error), end; !error && it != end;
         it.increment(error)) {
        const std::string name = it->path().filename().string();
        if (it->path() == keep || !name.starts_with(prefix) ||
            !IsKeyName(std::string_view(name).substr(prefix.size()))) {
            continue;
        }
        // A fresh temporary file may be another running game's write in progress.
        const auto written = std::filesystem::last_write_time(it->path(), error);
        // Finished files of other keys go at any age, temporary ones only after ten minutes: one
        // written 3 minutes ago stays, one from 12 minutes ago goes. An error from last_write_time
        // keeps a temporary file, and the increment overwrites that error before the loop tests
        // it.
        if (name.ends_with(".bin") ||
            (!error && std::filesystem::file_time_type::clock::now() - written > kStaleTemporary)) {
            old.push_back(it->path());
        }
    }
    for (const std::filesystem::path& path : old) {
        std::filesystem::remove(path, error);
    }
}

}  // namespace engine
