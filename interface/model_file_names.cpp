// model_file_names.cpp: the model file each superelement's records were read from.
#include "interface/model_file_names.h"

#include <string>
#include <vector>

#include "interface/geomod.h"

namespace interface {

namespace {

struct KeptName {
  int ref = 0;      // the superelement (hierarchy reference)
  std::string file; // the model file its records came from
};

// One entry per superelement read from a model file, in the order read (at most the
// hierarchy's occurrences; a type's file is read once).
struct ModelFileNames {
  std::vector<KeptName> kept;
};
ModelFileNames names;

} // namespace

void keep_model_file_name(int ISUP, std::string_view FILE)
{
  for (KeptName& K : names.kept)
    if (K.ref == ISUP) {
      K.file = FILE;
      return;
    }
  names.kept.push_back({ISUP, std::string(FILE)});
}

std::string_view current_model_file()
{
  const int POS = GEOMOD.ISECUR;
  if (POS < 1 || POS > GEOMOD.NHIER || POS > GEOMOD_ENTRIES)
    return {};
  const int DATA = GEOMOD.IDATA1(POS) != 0 ? GEOMOD.IDATA1(POS) : GEOMOD.IHIERA(POS);
  for (const KeptName& K : names.kept)
    if (K.ref == DATA)
      return K.file;
  return {};
}

void reset_model_file_names()
{
  names.kept.clear();
}

} // namespace interface
