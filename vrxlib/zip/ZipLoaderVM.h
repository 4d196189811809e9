#pragma once
// Read-only access to the entries of a zip archive without unpacking it: the archive is mapped
// whole, its central directory is read once into a name table, and each entry is handed out as a
// view of the mapping. The library keeps its pictures, JSON files and string tables in such
// archives (the resource zips of the bundle, the downloaded ad package); they are written for
// this reader: entries stored, no comment, flat.
//
// A damaged or crafted archive is never read past its end: an archive whose directory, headers
// or entries do not lie inside the file is refused whole (a reader with no entries and a log
// line). Entries that do not fit the shape the library writes are irregular, each said in the log
// and kept in a list: one stored compressed or whose name is no file name is left out, and of a
// name given twice the later entry is read (vrxZipDirectory.h). Lookups go through the device
// variants of the name (vrxDeviceNames), except sounds.
//
// A reader does not change after it is made (but for setScreen), so any thread may look up.
// What it hands out keeps the archive mapped, so it may outlive the reader.

#include "vrxDeviceNames.h"
#include "vrxValue.h"
#include "vrxZipDirectory.h"
#include "vrxZipMapping.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class KImage;

/** A picture decoded from an archive, and the scale it was drawn for (2 for a high-resolution
 *  phone's picture, else 1). Empty when nothing was found or it did not decode. */
struct vrxZipPicture {
    std::unique_ptr<KImage> lpImage;
    float fScale = 1.0f;

    explicit operator bool() const { return lpImage != nullptr; }
};

class ZipLoaderVM {
public:
    /** A reader of the bundle's resource of exactly that name, else of the file at that path;
     *  null when the file cannot be opened, measured or mapped. An archive that is not one, or
     *  that is refused, gives a reader with no entries. */
    static std::unique_ptr<ZipLoaderVM> initFromZipFile(const std::string &szNameOrPath);
    /** A reader of bytes already held (szLabel names them in log lines). */
    static std::unique_ptr<ZipLoaderVM> initFromMapping(std::shared_ptr<const vrxZipMapping> lpMapping,
                                                        const std::string &szLabel);

    ZipLoaderVM(const ZipLoaderVM &) = delete;
    ZipLoaderVM &operator=(const ZipLoaderVM &) = delete;

    /** The screen whose variants are looked up; the device's unless a test sets another. */
    void setScreen(const vrxVariantScreen &screen) { _screen = screen; }

    /** The first variant of the name for the screen that the archive holds, else the name. */
    std::string findDeviceAppropriateName(const std::string &szName) const;
    /** The bytes of the entry (its device variant); empty when there is none. */
    vrxZipData fileAddress(const std::string &szName) const;
    /** The entry as UTF-8 text; nothing when it is missing or is not UTF-8 text. */
    std::optional<std::string> fileAsText(const std::string &szName) const;
    /** The entry's text parsed as JSON; nothing when it is missing or does not parse. */
    std::optional<vrxValue> objectFromJSONFile(const std::string &szName) const;
    /** The picture of the name's "png" entry, else of its "jpg" entry, whatever extension the
     *  name has; empty when neither is there or it does not decode. */
    vrxZipPicture fileAsImage(const std::string &szName) const;
    /** The bytes of the name's sound: the base (up to the first ".") with the name's own
     *  extension first unless it is one of "wav", "caf", "mp3", then those in that order; no
     *  device variants. Empty when none is there. */
    vrxZipData fileAsSoundData(const std::string &szName) const;

    /** The entries' names as the table holds them, sorted (diagnostics, tests). */
    std::vector<std::string> fileNames() const;
    /** The irregular entries, each as a sentence ("entry 'a.png' is named twice; the later one
     *  is read"), in the directory's order; empty for an archive of the library's own shape. */
    const std::vector<std::string> &getIrregularEntries() const { return _irregular; }
    /** The end record's entry count (0 without one); the archive's size in bytes. */
    uint32_t getEntryCount() const { return _nEntryCount; }
    size_t getFileSize() const { return _lpMapping->getSize(); }

private:
    ZipLoaderVM(std::shared_ptr<const vrxZipMapping> lpMapping, const std::string &szLabel);

    /** The bytes of exactly that name. */
    vrxZipData entry(const std::string &szName) const;

    std::shared_ptr<const vrxZipMapping> _lpMapping;
    vrxZipTable _fileAddresses;
    std::vector<std::string> _irregular;
    uint32_t _nEntryCount = 0;
    vrxVariantScreen _screen = vrxVariantScreen::device();
};
