// The page's outside addresses, fixed at build time. The shell opens https addresses only, so
// every one of them is absolute and https.
export const instagramAddress = 'https://www.instagram.com/zarvel.ir/';
export const baleAddress = 'https://ble.ir/zarvel';
export const telegramAddress = 'https://t.me/zarvel_ir';
export const siteAddress = 'https://zarvel.ir/';
export const installAddress = 'https://zarvel.ir/rotbeh';
export const acceptedListAddress = 'https://zarvel.ir/accepted';
