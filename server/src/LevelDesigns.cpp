#include "server/src/LevelDesigns.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "server/src/Fields.h"

namespace inkserver {
namespace {

nlohmann::json ReadJson(const std::string& file)
{
    std::ifstream in(file);
    if (!in) throw std::runtime_error("cannot read " + file);
    try {
        return nlohmann::json::parse(in);
    } catch (const std::exception& e) {
        throw std::runtime_error(file + ": " + e.what());
    }
}

}  // namespace

LevelDesigns LevelDesigns::Load(const std::string& dir)
{
    const std::string categoriesFile = dir + "/categories.json", clientsFile = dir + "/clients.json";
    const nlohmann::json categories = ReadJson(categoriesFile), clients = ReadJson(clientsFile);
    std::map<std::string, int> codeOf;  // category name -> its number, in the catalogue's order
    try {
        int n = 0;
        for (const auto& c : categories.at("categories"))
            codeOf[c.at("MyCategoryID").get<std::string>()] = ++n;
    } catch (const std::exception& e) {
        throw std::runtime_error(categoriesFile + ": " + e.what());
    }
    LevelDesigns out;
    try {
        for (const auto& c : clients.at("clients")) {
            const std::string client = "CID" + std::to_string(c.at("LevelNumber").get<int>());
            const std::string category = c.at("PreferredCategory").get<std::string>();
            if (!codeOf.count(category)) throw std::runtime_error("no category \"" + category + "\"");
            const std::string key = "C" + std::to_string(codeOf[category]) + " T" +
                                    std::to_string(c.at("PreferredTattooIndex").get<int>());
            if (!IsClientCode(client) || !IsTattooKey(key))
                throw std::runtime_error("client " + client + " asks for \"" + key + "\"");
            out.designs_[client] = key;
        }
    } catch (const std::exception& e) {
        throw std::runtime_error(clientsFile + ": " + e.what());
    }
    return out;
}

LevelDesigns LevelDesigns::FromMap(std::map<std::string, std::string> designs)
{
    LevelDesigns out;
    out.designs_ = std::move(designs);
    return out;
}

std::optional<std::string> LevelDesigns::DesignOf(const std::string& clientCode) const
{
    auto it = designs_.find(clientCode);
    if (it == designs_.end()) return std::nullopt;
    return it->second;
}

}  // namespace inkserver
