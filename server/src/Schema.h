#pragma once
// The schema, one step a version: a database at version N gets the steps after N at start, in one
// transaction. The same tables on both engines; the statements differ only where the SQL does.
#include <string>
#include <vector>

namespace inkserver {

struct SchemaStep
{
    int version;
    std::vector<std::string> sqlite;
    std::vector<std::string> postgres;
};

const std::vector<SchemaStep>& SchemaSteps();
int LatestSchemaVersion();

}  // namespace inkserver
