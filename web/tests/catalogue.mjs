// What the page's tests expect of the built-in catalogue: the substance
// list's entries in their order and Natrium's wavelengths as the list shows
// them in an en-US browser.

export const kEntries = [
    ' Festkörper', 'Aluminium', 'Argon', 'Barium', 'Cadmium', 'Calzium', 'Chlor', 'Chrom', 'Cobalt', 'Eisen',
    'Fraunhofer-Linien', 'H+He', 'Helium I', 'Helium II', 'Indium', 'Kalium', 'Krypton', 'Kupfer', 'Lithium',
    'Magnesium', 'Magnesium I', 'Magnesium III', 'Mangan', 'Molybdän VI', 'Natrium', 'Neon', 'Nickel',
    'Quecksilber', 'Sauerstoff', 'Sauerstoff II', 'Scandium II', 'Scandium III', 'Schwefel', 'Schwefel II',
    'Schwefel III', 'Silber', 'Stickstoff', 'Strontium', 'Thallium', 'Wasserstoff', 'Zink',
];
export const entryIndex = (name) => kEntries.indexOf(name);
export const kNatrium = ['589.5932', '588.9965', '342.71', '330.234', '618.33', '515.365', '615', '498.287',
    '568.267', '497.861', '568.822'];
