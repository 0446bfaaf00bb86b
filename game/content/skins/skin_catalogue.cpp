// The skin catalogue's data: warm team colours, one recognisable accessory each.
#include "game/content/skins/skin_catalogue.h"

#include <array>

namespace Game {
namespace {

using Platform::Color;

// Two constant tables describe the skins and their store cards, and two functions hand them out as
// read-only views. A row's place in the first table is its skin index, and the second table's rows
// refer back to it by that number, so inserting or moving a look re-dresses the cards that point
// past it. Values are matched by position: name, jacket, trousers, hat, scarf, face, accessory,
// accessory colour, legendary. The looks hold std::string names, so the table may be filled only
// at program start and should not be read from another file's static initialiser.
const std::array<SkinLook, 16> kLooks = {{
    // Page 0: bought with coins.
    {"Classic", {0.90f, 0.22f, 0.18f}, {0.25f, 0.27f, 0.40f}, {0.95f, 0.80f, 0.20f}, {0.98f, 0.95f, 0.90f},
     {1.0f, 0.86f, 0.74f}, Accessory::BobbleHat, {0.98f, 0.95f, 0.90f}, false},
    {"Pumpkin", {0.98f, 0.55f, 0.12f}, {0.35f, 0.22f, 0.15f}, {0.20f, 0.55f, 0.25f}, {0.30f, 0.65f, 0.30f},
     {1.0f, 0.86f, 0.74f}, Accessory::Cap, {0.20f, 0.55f, 0.25f}, false},
    {"Sunny", {0.99f, 0.82f, 0.15f}, {0.55f, 0.35f, 0.20f}, {0.95f, 0.45f, 0.15f}, {0.95f, 0.35f, 0.25f},
     {0.96f, 0.78f, 0.62f}, Accessory::Headphones, {0.15f, 0.15f, 0.18f}, false},
    {"Rosie", {0.95f, 0.42f, 0.62f}, {0.45f, 0.20f, 0.35f}, {0.99f, 0.90f, 0.95f}, {0.99f, 0.75f, 0.85f},
     {1.0f, 0.86f, 0.74f}, Accessory::Bow, {0.90f, 0.15f, 0.40f}, false},
    {"Fireman", {0.80f, 0.10f, 0.10f}, {0.20f, 0.20f, 0.22f}, {0.95f, 0.75f, 0.10f}, {0.95f, 0.75f, 0.10f},
     {0.90f, 0.72f, 0.58f}, Accessory::Helmet, {0.95f, 0.75f, 0.10f}, false},
    {"Gentleman", {0.60f, 0.15f, 0.20f}, {0.15f, 0.15f, 0.18f}, {0.12f, 0.12f, 0.14f}, {0.95f, 0.95f, 0.95f},
     {1.0f, 0.86f, 0.74f}, Accessory::TopHat, {0.12f, 0.12f, 0.14f}, false},
    // Page 1: unlocked with keys.
    {"Viking", {0.75f, 0.35f, 0.15f}, {0.40f, 0.30f, 0.20f}, {0.60f, 0.60f, 0.62f}, {0.85f, 0.65f, 0.25f},
     {0.98f, 0.80f, 0.66f}, Accessory::Horns, {0.98f, 0.95f, 0.85f}, false},
    {"Reindeer", {0.65f, 0.38f, 0.20f}, {0.40f, 0.25f, 0.15f}, {0.80f, 0.15f, 0.15f}, {0.95f, 0.90f, 0.80f},
     {1.0f, 0.86f, 0.74f}, Accessory::Antlers, {0.55f, 0.38f, 0.22f}, false},
    {"Punk", {0.95f, 0.30f, 0.10f}, {0.15f, 0.15f, 0.15f}, {0.15f, 0.15f, 0.15f}, {0.95f, 0.85f, 0.20f},
     {1.0f, 0.86f, 0.74f}, Accessory::Mohawk, {0.98f, 0.20f, 0.55f}, false},
    // Page 2: unlocked at random for a video.
    {"Bunny", {0.98f, 0.70f, 0.75f}, {0.90f, 0.55f, 0.60f}, {0.99f, 0.97f, 0.97f}, {0.99f, 0.60f, 0.70f},
     {1.0f, 0.86f, 0.74f}, Accessory::Bunny, {0.99f, 0.97f, 0.97f}, false},
    {"Pilot", {0.85f, 0.50f, 0.20f}, {0.45f, 0.30f, 0.18f}, {0.55f, 0.35f, 0.20f}, {0.98f, 0.98f, 0.98f},
     {1.0f, 0.86f, 0.74f}, Accessory::Propeller, {0.95f, 0.25f, 0.20f}, false},
    {"Cosy", {0.92f, 0.60f, 0.30f}, {0.50f, 0.30f, 0.25f}, {0.95f, 0.35f, 0.30f}, {0.95f, 0.35f, 0.30f},
     {0.96f, 0.78f, 0.62f}, Accessory::Earmuffs, {0.99f, 0.92f, 0.85f}, false},
    {"Wizard", {0.85f, 0.25f, 0.35f}, {0.35f, 0.15f, 0.25f}, {0.95f, 0.65f, 0.15f}, {0.99f, 0.85f, 0.30f},
     {1.0f, 0.86f, 0.74f}, Accessory::WizardHat, {0.99f, 0.75f, 0.20f}, false},
    // Page 3: legendary, opened by days of play.
    {"Golden King", {0.98f, 0.78f, 0.15f}, {0.75f, 0.15f, 0.15f}, {0.98f, 0.78f, 0.15f}, {0.80f, 0.10f, 0.15f},
     {1.0f, 0.86f, 0.74f}, Accessory::Crown, {1.0f, 0.84f, 0.20f}, true},
    {"Angel", {0.99f, 0.97f, 0.90f}, {0.98f, 0.88f, 0.60f}, {0.99f, 0.97f, 0.90f}, {0.99f, 0.85f, 0.35f},
     {1.0f, 0.86f, 0.74f}, Accessory::Halo, {1.0f, 0.90f, 0.35f}, true},
    {"Dragon", {0.90f, 0.25f, 0.08f}, {0.55f, 0.10f, 0.05f}, {0.99f, 0.60f, 0.10f}, {0.99f, 0.78f, 0.20f},
     {0.98f, 0.80f, 0.66f}, Accessory::Horns, {0.99f, 0.70f, 0.10f}, true},
}};

// Columns are skin index, page, price and days: {5, 0, 1000, 0} sells skin 5 on page 0 for 1000
// coins, {14, 3, 0, 5} asks 5 days for skin 14. Row order within a page decides the card's
// position, so {9, 2, 0, 0} is the first card of page 2. Keep the array size equal to the rows: a
// missing row would become {0, 0, 0, 0}, a second free card for skin 0.
const std::array<SkinOffer, 16> kOffers = {{
    {0, 0, 0, 0},
    {1, 0, 150, 0},
    {2, 0, 300, 0},
    {3, 0, 500, 0},
    {4, 0, 750, 0},
    {5, 0, 1000, 0},
    {6, 1, 0, 0},
    {7, 1, 0, 0},
    {8, 1, 0, 0},
    {9, 2, 0, 0},
    {10, 2, 0, 0},
    {11, 2, 0, 0},
    {12, 2, 0, 0},
    {13, 3, 0, 3},
    {14, 3, 0, 5},
    {15, 3, 0, 7},
}};

}  // namespace

// The span points into the static table without copying it, so it stays valid until the program
// ends.
std::span<const SkinLook> SkinLooks() {
    return kLooks;
}

std::span<const SkinOffer> SkinOffers() {
    return kOffers;
}

}  // namespace Game
