import CameraAltOutlined from '@mui/icons-material/CameraAltOutlined';
import ChatBubbleOutlineOutlined from '@mui/icons-material/ChatBubbleOutlineOutlined';
import Language from '@mui/icons-material/Language';
import SendOutlined from '@mui/icons-material/SendOutlined';
import Box from '@mui/material/Box';
import Divider from '@mui/material/Divider';
import { baleAddress, instagramAddress, siteAddress, telegramAddress } from '../../../addresses';
import { palette } from '../../look/palette';
import { mirrored } from '../../look/textStyle';
import { links } from '../../../texts';
import { SectionCard } from '../SectionCard';
import { Text } from '../Text';
import { LinkButton } from './LinkButton';

const buttonsSx = { display: 'flex', flexWrap: 'wrap', justifyContent: 'center' } as const;

/**
 * The institute's card: its channels and its site. `channels` picks the wording: the channels
 * (home and report) or the Instagram page (welcome); the buttons are the same in both.
 */
export function LinksCard({ channels }: { channels: boolean }) {
  return (
    <SectionCard aria-label={links.institute} role="region">
      <Text size={17} color={palette.teal} component="h2">
        {links.institute}
      </Text>
      <Text size={14}>{channels ? links.channelsText : links.instagramText}</Text>
      <Box sx={buttonsSx}>
        <LinkButton
          label={links.instagram}
          icon={<CameraAltOutlined />}
          address={instagramAddress}
        />
        <LinkButton label={links.bale} icon={<ChatBubbleOutlineOutlined />} address={baleAddress} />
        {/* The plane flies the reading way. */}
        <LinkButton
          label={links.telegram}
          icon={<SendOutlined sx={mirrored} />}
          address={telegramAddress}
        />
      </Box>
      <Divider />
      <LinkButton label={links.site} icon={<Language />} address={siteAddress} fullWidth />
    </SectionCard>
  );
}
