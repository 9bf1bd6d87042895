#pragma once

#include "GraphFormat.h"

// Each format's one instance, defined in its own file.
namespace grafok::formats {

const GraphFormat &graphmlFormat();
const GraphFormat &gexfFormat();
const GraphFormat &gmlFormat();
const GraphFormat &pajekFormat();
const GraphFormat &dotFormat();
const GraphFormat &csvFormat();
const GraphFormat &tikzFormat();

} // namespace grafok::formats
