// directory.cpp: the constant directory of the interface-record types and its look-up (QEFDIR).
// The names, their order and their categories, the section keys of the model types and the
// load-case keys of the load types are what the toolkit's own look-ups rely on; the other
// descriptions, keys and references describe the family's records for the listings.
#include "interface/toolkit/directory.h"

#include <algorithm>

namespace interface::toolkit {

// The only state of the directory: walk is the slot the last walk call reached, found the slot of
// the last successful look-up by name. There is one walk position for the whole program, so a walk
// started inside another one moves the outer walk too. Look-ups by name leave walk alone and may
// be mixed with it.
QEFDIR_State QEFDIR_STATE;

namespace {

// Given as the name both for an empty slot and for the end of a walk. IERR tells the two apart: -3
// for an empty slot, 0 for the end.
constexpr std::string_view NO_NAME = "????????";

// Slot i of the directory is DIRECTORY[i - 1]. Columns: name, category, description, flags
// (length-first, text, repeat), key counts (first, second group), reference count, keys and
// references as {kind, position, code}.
// clang-format off
constexpr std::array<DirSlot, QEFDIR_SLOTS> DIRECTORY = {{
  {"IDENT", "GENE", "Superelement - identification", 0, 0, 0, 1, 0, 0, {{{"SUPE", 3, 2}}}, {{}}}, // 1
  {"TEXT", "GENE", "Superelement - text", 0, 1, 1, 0, 0, 0, {{}}, {{}}}, // 2
  {"DATE", "GENE", "Superelement - date", 0, 1, 1, 0, 0, 0, {{}}, {{}}}, // 3
  {"TDSUPNAM", "HIER", "Superelement - name and desciption", 1, 1, 0, 1, 1, 0, {{{"HIER", 2, 1}, {"NAME", 5, 2}}}, {{}}}, // 4
  {"HIERARCH", "HIER", "Superelement - hierarchy definition", 0, 0, 0, 1, 1, 3, {{{"HIER", 2, 1}, {"SUPE", 3, 2}}}, {{{"HTRN", 6, 1}, {"HIER", 7, 1}, {"HIER", -1, 1}}}}, // 5
  {"HSUPTRAN", "HIER", "Superelement - transformations", 0, 0, 0, 0, 1, 0, {{{"HTRN", 2, 1}}}, {{}}}, // 6
  {"HSUPSTAT", "HIER", "Superelement - statistics", 0, 0, 0, 0, 1, 0, {{{"HIER", 2, 1}}}, {{}}}, // 7
  {"TDMATER", "MODL", "Material - name and description", 1, 1, 0, 1, 1, 0, {{{"MATE", 2, 1}, {"NAME", 5, 2}}}, {{}}}, // 8
  {"MISOSEL", "MODL", "Material - isotropic linear elastic", 0, 0, 0, 0, 1, 0, {{{"MATE", 2, 1}}}, {{}}}, // 9
  {"MISOPL", "MODL", "Material - isotropic plastic", 0, 0, 0, 0, 1, 0, {{{"MATE", 2, 1}}}, {{}}}, // 10
  {"MISOHL", "MODL", "Material - isotropic hyperelastic", 0, 0, 0, 0, 1, 0, {{{"MATE", 2, 1}}}, {{}}}, // 11
  {"MISOHNL", "MODL", "Material - isotropic hyperelastic, nonlinear", 0, 0, 0, 0, 1, 0, {{{"MATE", 2, 1}}}, {{}}}, // 12
  {"MISOEML", "MODL", "Material - isotropic elasto-plastic", 0, 0, 0, 0, 1, 0, {{{"MATE", 2, 1}}}, {{}}}, // 13
  {"MISOAL", "MODL", "Material - isotropic axisymmetric", 0, 0, 0, 0, 1, 0, {{{"MATE", 2, 1}}}, {{}}}, // 14
  {"MORSMEL", "MODL", "Material - anisotropic membrane", 0, 0, 0, 0, 1, 0, {{{"MATE", 2, 1}}}, {{}}}, // 15
  {"MORSSEL", "MODL", "Material - anisotropic shell", 0, 0, 0, 0, 1, 0, {{{"MATE", 2, 1}}}, {{}}}, // 16
  {"MORSSOL", "MODL", "Material - anisotropic solid", 0, 0, 0, 0, 1, 0, {{{"MATE", 2, 1}}}, {{}}}, // 17
  {"MAXSPR", "MODL", "Material - axial spring", 0, 0, 0, 0, 1, 0, {{{"MATE", 2, 1}}}, {{}}}, // 18
  {"MAXDMP", "MODL", "Material - axial damper", 0, 0, 0, 0, 1, 0, {{{"MATE", 2, 1}}}, {{}}}, // 19
  {"MGSPRNG", "MODL", "Material - general spring", 0, 0, 0, 0, 1, 0, {{{"MATE", 2, 1}}}, {{}}}, // 20
  {"MGDAMP", "MODL", "Material - general damper", 0, 0, 0, 0, 1, 0, {{{"MATE", 2, 1}}}, {{}}}, // 21
  {"MSHGLSP", "MODL", "Material - shear spring", 0, 0, 0, 0, 1, 0, {{{"MATE", 2, 1}}}, {{}}}, // 22
  {"MGLMASS", "MODL", "Material - global mass", 0, 0, 0, 0, 1, 0, {{{"MATE", 2, 1}}}, {{}}}, // 23
  {"MGLDAMP", "MODL", "Material - global damping", 0, 0, 0, 0, 1, 0, {{{"MATE", 2, 1}}}, {{}}}, // 24
  {"MGMASS", "MODL", "Material - general mass", 0, 0, 0, 0, 1, 0, {{{"MATE", 2, 1}}}, {{}}}, // 25
  {"MISTEL", "MODL", "Material - thermal properties", 0, 0, 0, 0, 1, 0, {{{"MATE", 2, 1}}}, {{}}}, // 26
  {"MTENOL", "MODL", "Material - tension only", 0, 0, 0, 0, 1, 0, {{{"MATE", 2, 1}}}, {{}}}, // 27
  {"TDSECT", "MODL", "Section - name and description", 1, 1, 0, 1, 1, 0, {{{"SECT", 2, 1}, {"NAME", 5, 2}}}, {{}}}, // 28
  {"GELTH", "MODL", "Section - shell thickness", 0, 0, 0, 0, 1, 0, {{{"SECT", 2, 1}}}, {{}}}, // 29
  {"GBEAMG", "MODL", "Section - general beam", 0, 0, 0, 1, 0, 0, {{{"SECT", 2, 1}}}, {{}}}, // 30
  {"GIORH", "MODL", "Section - type I or H", 0, 0, 0, 1, 0, 0, {{{"SECT", 2, 1}}}, {{}}}, // 31
  {"GUSYI", "MODL", "Section - type unsymmetrical I", 0, 0, 0, 1, 0, 0, {{{"SECT", 2, 1}}}, {{}}}, // 32
  {"GCHAN", "MODL", "Section - type channel", 0, 0, 0, 1, 0, 0, {{{"SECT", 2, 1}}}, {{}}}, // 33
  {"GBOX", "MODL", "Section - type box", 0, 0, 0, 1, 0, 0, {{{"SECT", 2, 1}}}, {{}}}, // 34
  {"GPIPE", "MODL", "Section - type Pipe", 0, 0, 0, 1, 0, 0, {{{"SECT", 2, 1}}}, {{}}}, // 35
  {"GBARM", "MODL", "Section - type bar", 0, 0, 0, 1, 0, 0, {{{"SECT", 2, 1}}}, {{}}}, // 36
  {"GTONP", "MODL", "Section - type T on plate", 0, 0, 0, 1, 0, 0, {{{"SECT", 2, 1}}}, {{}}}, // 37
  {"GDOBO", "MODL", "Section - type double bottom", 0, 0, 0, 1, 0, 0, {{{"SECT", 2, 1}}}, {{}}}, // 38
  {"GLSEC", "MODL", "Section - type L", 0, 0, 0, 1, 0, 0, {{{"SECT", 2, 1}}}, {{}}}, // 39
  {"GIORHR", "MODL", "Section - type I or H, rounded", 0, 0, 0, 1, 0, 0, {{{"SECT", 2, 1}}}, {{}}}, // 40
  {"GCHANR", "MODL", "Section - type channel, rounded", 0, 0, 0, 1, 0, 0, {{{"SECT", 2, 1}}}, {{}}}, // 41
  {"GLSECR", "MODL", "Section - type L, rounded", 0, 0, 0, 1, 0, 0, {{{"SECT", 2, 1}}}, {{}}}, // 42
  {"TSLAYER", "MODL", "Section - layer name and description", 1, 1, 0, 1, 1, 0, {{{"SECT", 2, 1}, {"NAME", 5, 2}}}, {{}}}, // 43
  {"GSLAYER", "MODL", "Section - layered shell", 0, 0, 0, 1, 0, 0, {{{"SECT", 2, 1}}}, {{}}}, // 44
  {"GSLPLATE", "MODL", "Section - stiffened plate", 0, 0, 0, 1, 0, 0, {{{"SECT", 2, 1}}}, {{}}}, // 45
  {"GSLSTIFF", "MODL", "Section - stiffener", 0, 0, 0, 1, 0, 0, {{{"SECT", 2, 1}}}, {{}}}, // 46
  {"GSEPSPEC", "MODL", "Section - spring and damper", 0, 0, 0, 1, 0, 0, {{{"SECT", 2, 1}}}, {{}}}, // 47
  {"GECC", "MODL", "Section - eccentricity", 0, 0, 0, 1, 0, 0, {{{"SECT", 2, 1}}}, {{}}}, // 48
  {"TDSCONC", "MODL", "Strucure Concept - name and description", 1, 1, 0, 1, 1, 0, {{{"ICON", 2, 1}, {"NAME", 5, 2}}}, {{}}}, // 49
  {"SCONCEPT", "MODL", "Strucure Concept - Definition", 1, 0, 0, 1, 0, 0, {{{"ICON", 3, 1}}}, {{}}}, // 50
  {"SCONMESH", "MODL", "Strucure Concept - FE representation", 1, 0, 0, 1, 0, 0, {{{"ICON", 3, 1}}}, {{}}}, // 51
  {"SCONPLIS", "MODL", "Strucure Concept - Property list", 1, 0, 0, 1, 0, 0, {{{"ICON", 3, 1}}}, {{}}}, // 52
  {}, // 53: empty
  {"SPROSELE", "MODL", "Strucure Concept - Property selector", 1, 0, 0, 1, 0, 0, {{{"ISEL", 3, 1}}}, {{}}}, // 54
  {"SPROSECT", "MODL", "Strucure Concept - Section property", 1, 0, 0, 1, 0, 0, {{{"IVAL", 3, 1}}}, {{}}}, // 55
  {"SPROMATR", "MODL", "Strucure Concept - Material property", 1, 0, 0, 1, 0, 0, {{{"IVAL", 3, 1}}}, {{}}}, // 56
  {"SPROSEGM", "MODL", "Strucure Concept - Segment property", 1, 0, 0, 1, 0, 0, {{{"IVAL", 3, 1}}}, {{}}}, // 57
  {"SPROHYDR", "MODL", "Strucure Concept - Hydrodynamic Property", 1, 0, 0, 1, 0, 0, {{{"IVAL", 3, 1}}}, {{}}}, // 58
  {"SPROCODE", "MODL", "Strucure Concept - Code check property", 1, 0, 0, 1, 0, 0, {{{"IVAL", 3, 1}}}, {{}}}, // 59
  {"SPROORIE", "MODL", "Strucure Concept - Orientation property", 1, 0, 0, 1, 0, 0, {{{"IVAL", 3, 1}}}, {{}}}, // 60
  {"SPROECCE", "MODL", "Strucure Concept - Eccentricity property", 1, 0, 0, 1, 0, 0, {{{"IVAL", 3, 1}}}, {{}}}, // 61
  {"SPROPILE", "MODL", "Strucure Concept - Pile property", 1, 0, 0, 1, 0, 0, {{{"IVAL", 3, 1}}}, {{}}}, // 62
  {"SPROSOIL", "MODL", "Strucure Concept - Soil property", 1, 0, 0, 1, 0, 0, {{{"IVAL", 3, 1}}}, {{}}}, // 63
  {"BNTRCOS", "MODL", "Node - transformation to a local system", 0, 0, 0, 0, 1, 0, {{{"TRAN", 2, 1}}}, {{}}}, // 64
  {"GUNIVEC", "MODL", "Local beam element coordinate system", 0, 0, 0, 0, 1, 0, {{{"TRAN", 2, 1}}}, {{}}}, // 65
  {"GECCEN", "MODL", "Eccentricity", 0, 0, 0, 0, 1, 0, {{{"ECCE", 2, 1}}}, {{}}}, // 66
  {"GELINT", "MODL", "Element - integration points", 0, 0, 0, 0, 1, 0, {{{"OTHE", 2, 1}}}, {{}}}, // 67
  {"BELFIX", "MODL", "Element - fixation at the ends", 0, 0, 0, 0, 1, 0, {{{"FIXA", 2, 1}}}, {{}}}, // 68
  {"MTEMP", "MODL", "Material - temperature dependency", 0, 0, 0, 0, 1, 0, {{{"MATE", 2, 1}}}, {{}}}, // 69
  {"TDNODE", "MODL", "Node - name and description", 1, 1, 0, 1, 1, 0, {{{"NODE", 2, 1}, {"NAME", 5, 2}}}, {{}}}, // 70
  {"GNODE", "MODL", "Node - identification", 0, 0, 0, 1, 1, 0, {{{"NODE", 3, 1}, {"NODE", 2, 2}}}, {{}}}, // 71
  {"GCOORD", "MODL", "Node - coordinates", 0, 0, 0, 0, 1, 0, {{{"NODE", 2, 1}}}, {{}}}, // 72
  {"BNBCD", "MODL", "Node - boundary conditions", 0, 0, 0, 0, 1, 0, {{{"NODE", 2, 1}}}, {{}}}, // 73
  {"BNIEQ", "MODL", "Node - linear dependencies", 0, 0, 0, 0, 1, 0, {{{"NODE", 2, 1}}}, {{}}}, // 74
  {"BLDEP", "MODL", "Node - local dependency", 0, 0, 0, 0, 1, 0, {{{"NODE", 2, 1}}}, {{}}}, // 75
  {"BQDP", "MODL", "Node - simplified dependency", 0, 0, 0, 0, 1, 0, {{{"NODE", 2, 1}}}, {{}}}, // 76
  {"BNDOF", "MODL", "Node - degrees of freedom", 0, 0, 0, 0, 1, 0, {{{"NODE", 2, 1}}}, {{}}}, // 77
  {"BNMASS", "MODL", "Node - mass", 0, 0, 0, 0, 1, 0, {{{"NODE", 2, 1}}}, {{}}}, // 78
  {"TDELEM", "MODL", "Element - name and description", 1, 1, 0, 1, 1, 0, {{{"ELEM", 2, 1}, {"NAME", 5, 2}}}, {{}}}, // 79
  {"GELMNT1", "MODL", "Element - identification", 0, 0, 0, 1, 1, 1, {{{"ELEM", 3, 1}, {"ELEM", 2, 2}}}, {{{"NODE", -1, 1}}}}, // 80
  {"GELMNT2", "MODL", "Superelement - connection", 0, 0, 0, 1, 1, 1, {{{"ELEM", 2, 1}, {"", 0, 0}}}, {{{"NODE", -1, 1}}}}, // 81
  {"GELREF1", "MODL", "Element - references", 0, 0, 0, 0, 1, 5, {{{"ELEM", 2, 1}}}, {{{"MATE", 3, 2}, {"SECT", -1, 3}, {"TRAN", -1, 3}, {"ECCE", -1, 1}, {"FIXA", -1, 1}}}}, // 82
  {"MTRSOL", "MODL", "Material - transversely isotropic solid", 0, 0, 0, 0, 1, 0, {{{"MATE", 2, 1}}}, {{}}}, // 83
  {"MTRMEL", "MODL", "Material - transversely isotropic membrane", 0, 0, 0, 0, 1, 0, {{{"MATE", 2, 1}}}, {{}}}, // 84
  {"MTRSEL", "MODL", "Material - transversely isotropic shell", 0, 0, 0, 0, 1, 0, {{{"MATE", 2, 1}}}, {{}}}, // 85
  {"BEMASS1", "MODL", "Element hydrodynamic added mass", 0, 0, 0, 0, 1, 0, {{{"ELEM", 3, 1}}}, {{}}}, // 86
  {"BEDRAG1", "MODL", "Element hydrodynamic drag", 0, 0, 0, 0, 1, 0, {{{"ELEM", 3, 1}}}, {{}}}, // 87
  {"TDSETNAM", "MODL", "Set - name and desciption", 1, 1, 0, 1, 1, 0, {{{"GSET", 2, 1}, {"NAME", 5, 2}}}, {{}}}, // 88
  {"GSETMEMB", "MODL", "Set - list of members", 1, 0, 1, 0, 3, 2, {{{"GSET", 2, 1}, {"GSET", 3, 1}, {"GSET", 4, 1}}}, {{{"NODE", -1, 1}, {"ELEM", -1, 1}}}}, // 89
  {"TDLOAD", "LOAD", "Load - name and description", 1, 1, 0, 1, 1, 0, {{{"LOAD", 2, 1}, {"NAME", 5, 2}}}, {{}}}, // 90
  {"BGRAV", "LOAD", "Load - gravity", 0, 0, 1, 0, 1, 0, {{{"LOAD", 2, 1}}}, {{}}}, // 91
  {"BNLOAD", "LOAD", "Load - node force", 0, 0, 1, 0, 2, 0, {{{"LOAD", 2, 1}, {"NODE", 6, 1}}}, {{}}}, // 92
  {"BNDISPL", "LOAD", "Load - node displacement", 0, 0, 1, 0, 2, 0, {{{"LOAD", 2, 1}, {"NODE", 6, 1}}}, {{}}}, // 93
  {"BRIGAC", "LOAD", "Load - rigid body acceleration", 0, 0, 0, 0, 1, 0, {{{"LOAD", 2, 1}}}, {{}}}, // 94
  {"BRIGVE", "LOAD", "Load - rigid body velocity", 0, 0, 0, 0, 1, 0, {{{"LOAD", 2, 1}}}, {{}}}, // 95
  {"BRIGDI", "LOAD", "Load - rigid body displacement", 0, 0, 0, 0, 1, 0, {{{"LOAD", 2, 1}}}, {{}}}, // 96
  {"BNTEMP", "LOAD", "Load - node temperature", 0, 0, 1, 0, 2, 0, {{{"LOAD", 2, 1}, {"NODE", 6, 1}}}, {{}}}, // 97
  {"BNACCLO", "LOAD", "Load - node acceleration", 0, 0, 1, 0, 2, 0, {{{"LOAD", 2, 1}, {"NODE", 6, 1}}}, {{}}}, // 98
  {"BNWALO", "LOAD", "Wave loads in node (obsolete)", 0, 0, 0, 0, 2, 0, {{{"LOAD", 2, 1}, {"NODE", 3, 1}}}, {{}}}, // 99
  {"BNLOAX", "LOAD", "Load - node force in local axes", 0, 0, 1, 0, 2, 0, {{{"LOAD", 2, 1}, {"NODE", 6, 1}}}, {{}}}, // 100
  {"BEUSLO", "LOAD", "Load - surface load", 0, 0, 1, 0, 2, 0, {{{"LOAD", 2, 1}, {"ELEM", 6, 1}}}, {{}}}, // 101
  {"BEUVLO", "LOAD", "Load - volume load", 0, 0, 1, 0, 2, 0, {{{"LOAD", 2, 1}, {"ELEM", 6, 1}}}, {{}}}, // 102
  {"BELLO2", "LOAD", "Load - line load, second kind", 0, 0, 1, 0, 2, 0, {{{"LOAD", 2, 1}, {"ELEM", 6, 1}}}, {{}}}, // 103
  {"BELOAD1", "LOAD", "Line load beam", 0, 0, 1, 0, 2, 0, {{{"LOAD", 2, 1}, {"ELEM", 6, 1}}}, {{}}}, // 104
  {"BEWALO1", "LOAD", "Wave load beam (obsolete)", 0, 0, 0, 0, 2, 0, {{{"LOAD", 2, 1}, {"ELEM", 3, 1}}}, {{}}}, // 105
  {"BELLAX", "LOAD", "Load - line load in local axes", 0, 0, 0, 0, 2, 0, {{{"LOAD", 2, 1}, {"ELEM", 6, 1}}}, {{}}}, // 106
  {"BEISTE", "LOAD", "Load - initial strain", 0, 0, 1, 0, 2, 0, {{{"LOAD", 2, 1}, {"ELEM", 6, 1}}}, {{}}}, // 107
  {"BSELL", "LOAD", "Load - superelement load", 0, 0, 0, 0, 2, 1, {{{"LOAD", 2, 1}, {"ELEM", 3, 1}}}, {{{"LOAD", -1, 1}}}}, // 108
  {"BNINCO", "LOAD", "Load - initial condition", 0, 0, 0, 0, 2, 0, {{{"LOAD", 2, 1}, {"ELEM", 6, 1}}}, {{}}}, // 109
  {"TDRESREF", "RESU", "Result - name and description", 1, 1, 0, 1, 1, 0, {{{"IRES", 2, 1}, {"NAME", 5, 2}}}, {{}}}, // 110
  {"RDRESREF", "RESU", "Result - case reference", 1, 0, 0, 0, 1, 0, {{{"IRES", 2, 1}}}, {{}}}, // 111
  {"RDRESCMB", "RESU", "Result - case combination", 1, 0, 0, 0, 1, 0, {{{"IRES", 2, 1}}}, {{}}}, // 112
  {"RBLODCMB", "RESU", "Result - load combination", 0, 0, 0, 0, 1, 0, {{{"IRES", 2, 1}}}, {{}}}, // 113
  {"RDMLFACT", "RESU", "Result - load factors", 1, 0, 0, 0, 1, 0, {{{"IRES", 2, 1}}}, {{}}}, // 114
  {"RDNODRES", "RESU", "Result - node result description", 1, 0, 0, 0, 1, 0, {{{"CDVA", 2, 1}}}, {{}}}, // 115
  {"RDNODREA", "RESU", "Result - node reaction description", 1, 0, 0, 0, 1, 0, {{{"CDVA", 2, 1}}}, {{}}}, // 116
  {"RDNODBOC", "RESU", "Result - node boundary description", 1, 0, 0, 0, 1, 0, {{{"BCON", 2, 1}}}, {{}}}, // 117
  {"RDSTRESS", "RESU", "Result - stress description", 1, 0, 0, 0, 1, 0, {{{"CSTR", 2, 1}}}, {{}}}, // 118
  {"RDSTRAIN", "RESU", "Result - strain description", 1, 0, 0, 0, 1, 0, {{{"CSTN", 2, 1}}}, {{}}}, // 119
  {"RDFORCES", "RESU", "Result - force description", 1, 0, 0, 0, 1, 0, {{{"CFOR", 2, 1}}}, {{}}}, // 120
  {"RDELNFOR", "RESU", "Result - element node force description", 1, 0, 0, 0, 1, 0, {{{"CEFR", 2, 1}}}, {{}}}, // 121
  {"RDPOINTS", "RESU", "Result - result points", 1, 0, 0, 0, 1, 0, {{{"IRPA", 2, 1}}}, {{}}}, // 122
  {"RDIELCOR", "RESU", "Result - element coordinates", 1, 0, 0, 0, 1, 0, {{{"ICOR", 2, 1}}}, {{}}}, // 123
  {"RSUPTRAN", "RESU", "1st level superelement transformation", 0, 0, 0, 0, 1, 0, {{{"RTRN", 2, 1}}}, {{}}}, // 124
  {"RVNODDIS", "RESU", "Result - node displacements", 0, 0, 0, 0, 2, 0, {{{"IRES", 2, 1}, {"NODE", 3, 1}}}, {{}}}, // 125
  {"RVNODVEL", "RESU", "Result - node velocities", 0, 0, 0, 0, 2, 0, {{{"IRES", 2, 1}, {"NODE", 3, 1}}}, {{}}}, // 126
  {"RVNODACC", "RESU", "Result - node accelerations", 0, 0, 0, 0, 2, 0, {{{"IRES", 2, 1}, {"NODE", 3, 1}}}, {{}}}, // 127
  {"RVNODREA", "RESU", "Result - node reactions", 0, 0, 0, 0, 2, 0, {{{"IRES", 2, 1}, {"NODE", 3, 1}}}, {{}}}, // 128
  {"RVSTRESS", "RESU", "Result - element stresses", 0, 0, 0, 0, 2, 0, {{{"IRES", 2, 1}, {"ELEM", 3, 1}}}, {{}}}, // 129
  {"RVSTRAIN", "RESU", "Result - element strains", 0, 0, 0, 0, 2, 0, {{{"IRES", 2, 1}, {"ELEM", 3, 1}}}, {{}}}, // 130
  {"RVFORCES", "RESU", "Result - element forces", 0, 0, 0, 0, 2, 0, {{{"IRES", 2, 1}, {"ELEM", 3, 1}}}, {{}}}, // 131
  {"RVELNFOR", "RESU", "Result - element node forces", 0, 0, 0, 0, 2, 0, {{{"IRES", 2, 1}, {"ELEM", 3, 1}}}, {{}}}, // 132
  {"RVFATDAM", "RESU", "Result - fatigue damage", 0, 0, 0, 0, 2, 0, {{{"IRES", 2, 1}, {"ELEM", 3, 1}}}, {{}}}, // 133
  {"TDSERIES", "SERI", "Series - name and description", 1, 1, 0, 1, 1, 0, {{{"ISER", 2, 1}, {"NAME", 5, 2}}}, {{}}}, // 134
  {"RSUMLOAD", "RESU", "Result - sum of loads", 0, 0, 0, 0, 1, 0, {{{"IRES", 2, 1}}}, {{}}}, // 135
  {"RSUMREAC", "RESU", "Result - sum of reactions", 0, 0, 0, 0, 1, 0, {{{"IRES", 2, 1}}}, {{}}}, // 136
  {"RSUMMASS", "RESU", "Result - sum of masses", 0, 0, 0, 0, 1, 0, {{{"IRES", 2, 1}}}, {{}}}, // 137
  {"RDSERIES", "SERI", "Series - description", 1, 0, 0, 0, 1, 0, {{{"ISER", 2, 1}}}, {{}}}, // 138
  {"RVORDINA", "SERI", "Series - ordinates", 0, 0, 0, 0, 2, 0, {{{"ISER", 2, 1}, {"IORD", 3, 1}}}, {{}}}, // 139
  {"RVABSCIS", "SERI", "Series - abscissae", 0, 0, 0, 0, 2, 0, {{{"ISER", 2, 1}, {"IABS", 3, 1}}}, {{}}}, // 140
  {"W1EXFORC", "WHYD", "First order excitation force", 1, 0, 0, 0, 2, 0, {{{"BCON", 2, 1}, {"WRES", 3, 1}}}, {{}}}, // 141
  {"W1MOTION", "WHYD", "First order motion", 1, 0, 0, 0, 2, 0, {{{"BCON", 2, 1}, {"WRES", 3, 1}}}, {{}}}, // 142
  {"W1VELOCI", "WHYD", "First order velocity", 1, 0, 0, 0, 2, 0, {{{"BCON", 2, 1}, {"WRES", 3, 1}}}, {{}}}, // 143
  {"W1ACCELE", "WHYD", "First order acceleration", 1, 0, 0, 0, 2, 0, {{{"BCON", 2, 1}, {"WRES", 3, 1}}}, {{}}}, // 144
  {"W1SFORCE", "WHYD", "First order sectional force", 1, 0, 0, 0, 2, 0, {{{"WSEC", 2, 1}, {"WRES", 3, 1}}}, {{}}}, // 145
  {"W2EXFDIF", "WHYD", "Second order difference frequency force", 1, 0, 0, 0, 2, 0, {{{"BCON", 2, 1}, {"WRES", 3, 1}}}, {{}}}, // 146
  {"W2EXFSUM", "WHYD", "Second order sum frequency force", 1, 0, 0, 0, 2, 0, {{{"BCON", 2, 1}, {"WRES", 3, 1}}}, {{}}}, // 147
  {"W2FLUDIF", "WHYD", "Second order difference frequency fluid kinematics", 1, 0, 0, 0, 2, 0, {{{"FKPN", 2, 1}, {"WRES", 3, 1}}}, {{}}}, // 148
  {"W2FLUSUM", "WHYD", "Second order sum frequency fluid kinematics", 1, 0, 0, 0, 2, 0, {{{"FKPN", 2, 1}, {"WRES", 3, 1}}}, {{}}}, // 149
  {"W2HDRIFT", "WHYD", "Horizontal drift force", 1, 0, 0, 0, 2, 0, {{{"BCON", 2, 1}, {"WRES", 3, 1}}}, {{}}}, // 150
  {"W2MDRIFT", "WHYD", "Mean drift force", 1, 0, 0, 0, 2, 0, {{{"BCON", 2, 1}, {"WRES", 3, 1}}}, {{}}}, // 151
  {"WBODY", "WHYD", "Body definition", 1, 0, 0, 0, 1, 0, {{{"BCON", 2, 1}}}, {{}}}, // 152
  {"WDRESREF", "WHYD", "External result case reference data", 1, 0, 0, 0, 1, 0, {{{"WRES", 2, 1}}}, {{}}}, // 153
  {"WFKPOINT", "WHYD", "Fluid kinematics point", 1, 0, 0, 0, 1, 0, {{{"FKPN", 2, 1}}}, {{}}}, // 154
  {"WFLUIDKN", "WHYD", "Fluid kinematics", 1, 0, 0, 0, 2, 0, {{{"FKPN", 2, 1}, {"WRES", 3, 1}}}, {{}}}, // 155
  {"WGLOBDEF", "WHYD", "Global analysis data", 1, 0, 0, 0, 0, 0, {{}}, {{}}}, // 156
  {"WGRESPON", "WHYD", "Global response", 1, 0, 0, 0, 1, 0, {{{"GRES", 2, 1}}}, {{}}}, // 157
  {"WSECTION", "WHYD", "Section definition", 1, 0, 0, 0, 1, 0, {{{"WSEC", 2, 1}}}, {{}}}, // 158
  {"TDBODNAM", "WHYD", "Body - name and description", 1, 1, 0, 1, 1, 0, {{{"BODY", 2, 1}, {"NAME", 5, 2}}}, {{}}}, // 159
  {"TDRSPNAM", "WHYD", "Response - name and description", 1, 1, 0, 1, 1, 0, {{{"GRES", 2, 1}, {"NAME", 5, 2}}}, {{}}}, // 160
  {"TDSCATTE", "WHYD", "Scatter diagram - name and description", 1, 1, 0, 1, 1, 0, {{{"SCAT", 2, 1}, {"NAME", 5, 2}}}, {{}}}, // 161
  {"WBODCON", "WHYD", "Body and condition reference data", 1, 0, 0, 0, 1, 1, {{{"BCON", 2, 1}}}, {{{"BODY", 3, 2}}}}, // 162
  {"WSCATTER", "WHYD", "Scatter diagram", 1, 0, 0, 0, 1, 0, {{{"SCAT", 2, 1}}}, {{}}}, // 163
  {"W1MATRIX", "WHYD", "First order matrix", 1, 0, 0, 0, 2, 0, {{{"WMAT", 2, 1}, {"WRES", 3, 1}}}, {{}}}, // 164
  {"W1PANPRE", "WHYD", "First order panel pressure", 1, 0, 0, 0, 2, 0, {{{"NDEX", 2, 1}, {"WRES", 3, 1}}}, {{}}}, // 165
  {"W1PANEL", "WHYD", "Panel definition", 1, 0, 0, 0, 1, 0, {{{"NDEX", 2, 1}}}, {{}}}, // 166
  {"AMATRIX", "MELE", "Matrix element - definition", 1, 0, 0, 0, 1, 0, {{{"MATR", 2, 1}}}, {{}}}, // 167
  {"AMDACCL", "MELE", "Matrix element - acceleration", 1, 0, 0, 0, 2, 0, {{{"MATR", 2, 1}, {"CBCO", 3, 1}}}, {{}}}, // 168
  {"AMDDAMP", "MELE", "Matrix element - damping", 1, 0, 0, 0, 2, 0, {{{"MATR", 2, 1}, {"CBCO", 3, 1}}}, {{}}}, // 169
  {"AMDDISP", "MELE", "Matrix element - displacement", 1, 0, 0, 0, 2, 0, {{{"MATR", 2, 1}, {"CBCO", 3, 1}}}, {{}}}, // 170
  {"AMDFREQ", "MELE", "Matrix element - frequency", 1, 0, 0, 0, 2, 0, {{{"MATR", 2, 1}, {"CBCO", 3, 1}}}, {{}}}, // 171
  {"AMDLOAD", "MELE", "Matrix element - load", 1, 0, 0, 0, 2, 0, {{{"MATR", 2, 1}, {"CBCO", 3, 1}}}, {{}}}, // 172
  {"AMDMASS", "MELE", "Matrix element - mass", 1, 0, 0, 0, 2, 0, {{{"MATR", 2, 1}, {"CBCO", 3, 1}}}, {{}}}, // 173
  {"AMDSTIFF", "MELE", "Matrix element - stiffness", 1, 0, 0, 0, 2, 0, {{{"MATR", 2, 1}, {"CBCO", 3, 1}}}, {{}}}, // 174
  {"AMDVELO", "MELE", "Matrix element - velocity", 1, 0, 0, 0, 2, 0, {{{"MATR", 2, 1}, {"CBCO", 3, 1}}}, {{}}}, // 175
  {"W2MOTDIF", "WHYD", "Second order difference frequency motion", 1, 0, 0, 0, 2, 0, {{{"BCON", 2, 1}, {"WRES", 3, 1}}}, {{}}}, // 176
  {"W2MOTSUM", "WHYD", "Second order sum frequency motion", 1, 0, 0, 0, 2, 0, {{{"BCON", 2, 1}, {"WRES", 3, 1}}}, {{}}}, // 177
  {"IEND", "GENE", "Superelement - end of file", 0, 0, 0, 0, 0, 0, {{}}, {{}}}, // 178
  {}, // 179: empty
  {}, // 180: empty
}};
// clang-format on

const DirSlot& slot(int I)
{
  return DIRECTORY[static_cast<std::size_t>(I - 1)];
}

// Spreads a list of fields over three parallel arrays, so that element i of TXT, POS and COD
// together describe field i. QEFDIR uses it once for the keys and once for the references.
void put_fields(std::span<const DirField> FIELDS,
                std::span<platform::FixedText<4>> TXT,
                std::span<int> POS,
                std::span<int> COD)
{
  // Runs over the fields given, not over the receiving arrays. Elements past the last field keep
  // what they held before, so a caller must go by the counts returned with them and not look for a
  // blank end.
  for (std::size_t i = 0; i < FIELDS.size(); ++i) {
    // Each array is held to its own length, so they may differ in size: with three fields and a
    // TXT of two, the third text is dropped while its position and code are still stored. Nothing
    // reports the dropped value.
    if (i < TXT.size())
      TXT[i] = FIELDS[i].kind;
    // The position is copied as it stands in the table, the -1 of many references included, so a
    // caller must test it before using it as a word number.
    if (i < POS.size())
      POS[i] = FIELDS[i].pos;
    // The code belongs to the text and position at the same index; for GNODE the two NODE keys
    // differ in both, position 3 with code 1 and position 2 with code 2.
    if (i < COD.size())
      COD[i] = FIELDS[i].code;
  }
}

} // namespace

void reset_directory()
{
  // Puts both walk and found back to their starting values, which also drops a walk in progress.
  // The table itself is constant and needs no reset.
  QEFDIR_STATE = {};
}

// Option 0 looks up the type named by RNAME, option 1 starts a walk over the slots and option 2
// takes the next one; the choice of slot comes first, and all options then share the same copying
// of its entry. IERR is 0 for an entry delivered and also at the end of a walk, 1 for the entry
// IEND, -1 for a negative option, -3 for an empty slot and -4 for an unknown name. The outputs are
// filled only when an entry is delivered.
void QEFDIR(int IOPT,
            platform::Chars RNAME,
            platform::Chars CATEG,
            platform::Chars DESCR,
            int& LFIRST,
            int& LTEXT,
            int& LREPT,
            int& NKEYA,
            int& NKEYB,
            int& NREF,
            std::span<platform::FixedText<4>> KEYTXT,
            std::span<int> KEYPOS,
            std::span<int> KEYCOD,
            std::span<platform::FixedText<4>> REFTXT,
            std::span<int> REFPOS,
            std::span<int> REFCOD,
            int& IERR)
{
  IERR = 0;
  // A negative option is refused before the state is touched, so a walk in progress can go on
  // afterwards. This differs from an option above 2, which ends the walk.
  if (IOPT < 0) {
    IERR = -1;
    return;
  }
  // 0 is not a slot number, so it can stand for nothing found yet; the search loop uses it as its
  // stop condition as well.
  int I = 0;
  if (IOPT == 0) {
    // The name is compared without its padding, since the names in the table carry none and a
    // padded one would never be equal.
    const std::string_view name = RNAME.trimmed();
    // A plain search in slot order that stops at the first match; were a name entered twice, only
    // the lower slot could be found. The whole name must agree, case included: GNODE gives 71,
    // while GNOD and gnode give nothing. Empty slots are passed over, so a blank RNAME is an
    // unknown name and does not match slot 53.
    for (int i = 1; i <= QEFDIR_SLOTS && I == 0; ++i)
      if (!slot(i).name.empty() && slot(i).name == name)
        I = i;
    // An unknown name leaves found at the last successful look-up and the output arguments as they
    // were, so IERR has to be tested before they are used.
    if (I == 0) {
      IERR = -4;
      return;
    }
    // Set only here, after a match; the walk options do not change it.
    QEFDIR_STATE.found = I;
  } else if (IOPT <= 2) {
    // Option 1 starts at slot 1 whatever the walk position was; option 2 goes one slot on from it.
    // Each call thus depends on the one before, and a walk should be opened with option 1.
    I = IOPT == 1 ? 1 : QEFDIR_STATE.walk + 1;
    // Stored before the slot is examined, so the walk also moves on over an empty slot. The bound
    // keeps the position one past the end however often option 2 is repeated: with 180 slots, the
    // call after slot 180 makes I 181 and stores 181, and the next makes I 182 and still stores
    // 181.
    QEFDIR_STATE.walk = std::min(I, QEFDIR_SLOTS + 1);
    // The end of a walk is no error: IERR stays 0, and the name of question marks is the only
    // sign. The other outputs keep the values of an earlier call, so the name must be tested
    // before they are used.
    if (I > QEFDIR_SLOTS) { // the walk has passed the last slot
      RNAME = NO_NAME;
      return;
    }
  } else { // an unknown option ends the walk
    // Storing the position past the end makes a following option 2 report the end too, instead of
    // resuming the old walk; only option 1 starts a new one. The call itself looks just like the
    // end of a walk, with IERR 0.
    QEFDIR_STATE.walk = QEFDIR_SLOTS + 1;
    RNAME = NO_NAME;
    return;
  }

  const DirSlot& s = slot(I);
  // Met only on a walk, as the look-up skips empty slots. A walk must go on after this -3: slot 53
  // is empty, and stopping there would miss SPROSELE in slot 54 and all that follows it. The next
  // option 2 continues with the slot after this one.
  if (s.name.empty()) {
    RNAME = NO_NAME;
    IERR = -3;
    return;
  }
  // In a look-up RNAME is the caller's own argument and already equals the name found, so it is
  // left untouched, padding included. In a walk it is the output that tells which record type was
  // reached.
  if (IOPT != 0)
    RNAME = s.name;
  // From here on the entry is delivered in full; none of the steps below can turn it into a
  // failure.
  CATEG = s.categ;
  DESCR = s.descr;
  // The three flags go out in the order of the table's columns: TDNODE gives 1, 1, 0, being
  // length-first and text without repeat, and BNLOAD gives 0, 0, 1.
  LFIRST = s.lfirst;
  LTEXT = s.ltext;
  LREPT = s.lrept;
  // The two counts split one common key list: the first NKEYA fields are the first group and the
  // NKEYB after them the second. For TDNODE, with 1 and 1, NODE at position 2 is the first group
  // and NAME at position 5 the second; GSETMEMB has 0 and 3, so its second group starts with the
  // first field.
  NKEYA = s.nkeya;
  NKEYB = s.nkeyb;
  NREF = s.nref;
  // Only the counted fields are passed on, both groups in one run. The counts in the table must
  // not add up to more than the key list holds, as first() does not have to check this. A counted
  // field can still have an empty text: GELMNT2 counts 1 and 1, and its second key is blank with
  // position 0. With no keys, as for WGLOBDEF, nothing is written.
  put_fields(
    std::span(s.key).first(static_cast<std::size_t>(s.nkeya + s.nkeyb)), KEYTXT, KEYPOS, KEYCOD);
  // References have a single group, so NREF alone gives their number: 5 for GELREF1, from MATE to
  // FIXA, and 0 for most types, whose reference arrays are then left as they were.
  put_fields(std::span(s.ref).first(static_cast<std::size_t>(s.nref)), REFTXT, REFPOS, REFCOD);
  // IEND is marked with 1 after its entry has been copied, so its outputs are valid, and a look-up
  // by name gets the 1 as well. It is not the end of a walk: slots 179 and 180 follow and give -3,
  // and only the call after them returns the question marks with IERR 0. A caller that needs just
  // the record types can stop at the 1.
  if (s.name == "IEND")
    IERR = 1;
}

// The same service with all arguments gathered in one DirEntry. For option 0 the caller puts the
// wanted name into ENTRY.name first; for options 1 and 2 the name is filled in here. The status
// comes back in ENTRY.ierr, as the function returns nothing.
void directory_entry(int IOPT, DirEntry& ENTRY)
{
  // The entry is not cleared before the call. One that is used again for a whole walk still holds
  // the previous type's category, counts and keys after an empty slot or at the end, and older
  // keys beyond the counts of a shorter entry. Test the name and ierr first, then read only as
  // many keys and references as the counts give.
  QEFDIR(IOPT,
         ENTRY.name,
         ENTRY.categ,
         ENTRY.descr,
         ENTRY.lfirst,
         ENTRY.ltext,
         ENTRY.lrept,
         ENTRY.nkeya,
         ENTRY.nkeyb,
         ENTRY.nref,
         ENTRY.keytxt,
         ENTRY.keypos,
         ENTRY.keycod,
         ENTRY.reftxt,
         ENTRY.refpos,
         ENTRY.refcod,
         ENTRY.ierr);
}

} // namespace interface::toolkit
